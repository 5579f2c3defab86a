#pragma once

#include "platform/picture/ByteSource.h"

#include <cstdint>
#include <exception>

#include <libheif/heif.h>

namespace platform {

// libheif's reader over a picture's bytes: it reads the boxes and, when it decodes, the image's data, where it asks,
// so that the file is never held whole beside the decode. libheif (1.15) asserts that a read within the size it was
// told succeeds, so a read never fails: what a shrunk file lacks reads as zeros, what the source throws is kept, and
// the reader asks after libheif returns.
class HeifStream {
public:
    explicit HeifStream(ByteSource& file);
    HeifStream(const HeifStream&) = delete;
    HeifStream& operator=(const HeifStream&) = delete;

    const heif_reader& reader() const { return reader_; }
    // The first exception a read threw, if any.
    void rethrowFailure() const;
    // Whether a read found the file shorter than it was when it opened.
    bool cameShort() const { return cameShort_; }

private:
    static std::int64_t positionOf(void* stream);
    static int readInto(void* data, std::size_t size, void* stream);
    static int seekTo(std::int64_t position, void* stream);
    static heif_reader_grow_status reaches(std::int64_t size, void* stream);

    ByteSource& file_;
    std::uint64_t position_ = 0;
    std::exception_ptr failure_;
    bool cameShort_ = false;
    heif_reader reader_;
};

} // namespace platform
