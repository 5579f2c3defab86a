#pragma once

#include "platform/picture/ByteSource.h"
#include "platform/picture/photo/PhotoReader.h"

#include <memory>

namespace platform {

// JPEG through libjpeg-turbo. The header phase reads the frame header and
// the EXIF orientation; the decode reads only what the plan shows: unscaled,
// the visible rows (the ones above are skipped without being converted) and
// columns cropped to the visible part; fitted, the whole picture at the
// smallest DCT scale (m/8) that is not smaller than the fitted size. Every
// library error, a file that ends early (or shrinks while it is read), a
// progressive file of more than 100 scans and a picture over the caps is
// "JPEG image is not valid".
class JpegReader final : public PhotoReader {
public:
    explicit JpegReader(ByteSource& file);
    ~JpegReader() override;
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    PhotoShape shape() const override { return shape_; }
    void decode(PhotoSink& sink) override;

private:
    struct Session;
    std::unique_ptr<Session> session_;
    PhotoShape shape_;
};

} // namespace platform
