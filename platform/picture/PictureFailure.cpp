/*
 * Picks the exception that reports a damaged picture of a given kind, so that callers need not
 * know its wording.
 */
#include "platform/picture/PictureFailure.h"

#include "platform/base/Errors.h"

namespace platform {

void failInvalid(PictureKind kind)
{
    switch (kind) {
    case PictureKind::Icon: throw InvalidGraphic::iconNotValid();
    case PictureKind::Metafile: throw InvalidGraphic::metafileNotValid();
    case PictureKind::Jpeg: throw InvalidGraphic("JPEG image is not valid");
    case PictureKind::Png: throw InvalidGraphic("PNG image is not valid");
    case PictureKind::WebP: throw InvalidGraphic("WebP image is not valid");
    case PictureKind::Gif: throw InvalidGraphic("GIF image is not valid");
    case PictureKind::Heif: throw InvalidGraphic("HEIF image is not valid");
    case PictureKind::Avif: throw InvalidGraphic("AVIF image is not valid");
    // Bitmap falls out to the throw below, which also covers a value outside the enumeration, so
    // the function never returns.
    case PictureKind::Bitmap: break;
    }
    throw InvalidGraphic::bitmapNotValid();
}

} // namespace platform
