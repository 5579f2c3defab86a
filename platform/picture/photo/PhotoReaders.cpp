/*
 * Picks the reader for a photo's kind and runs a decode from that reader through a sink into the
 * caller's pixels. The reader's constructor checks the header, so opening can already throw for a
 * bad file.
 */
#include "platform/picture/photo/PhotoReaders.h"

#include "platform/picture/photo/GifReader.h"
#include "platform/picture/photo/HeifReader.h"
#include "platform/picture/photo/JpegReader.h"
#include "platform/picture/photo/PngReader.h"
#include "platform/picture/photo/WebpReader.h"

#include <stdexcept>

namespace platform {

std::unique_ptr<PhotoReader> openPhotoReader(PictureKind kind, ByteSource& file)
{
    switch (kind) {
    case PictureKind::Jpeg: return std::make_unique<JpegReader>(file);
    case PictureKind::Png: return std::make_unique<PngReader>(file);
    case PictureKind::WebP: return std::make_unique<WebpReader>(file);
    case PictureKind::Gif: return std::make_unique<GifReader>(file);
    case PictureKind::Heif:
    // HEIF and AVIF share a reader, which is told the kind.
    case PictureKind::Avif: return std::make_unique<HeifReader>(file, kind);
    case PictureKind::Bitmap:
    case PictureKind::Icon:
    case PictureKind::Metafile: break;
    }
    // Reached by the kinds that are not photos: a caller's mistake, so not reported as an invalid
    // file.
    throw std::invalid_argument("not a photo kind");
}

Opacity decodePhoto(PhotoReader& reader, const PhotoPlan& plan, const PixelTarget& target)
{
    // The plan must come from this reader's own shape, as readers use plan.source as offsets into
    // their rows.
    PhotoSink sink(plan, target);
    reader.decode(sink);
    return plan.visible.isEmpty() ? Opacity::Opaque : sink.finish();
}

} // namespace platform
