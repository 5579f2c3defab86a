#include "platform/picture/PictureFailure.h"

#include "platform/base/Errors.h"

namespace platform {

void failInvalid(PictureKind kind)
{
    switch (kind) {
    case PictureKind::Icon: throw InvalidGraphic::iconNotValid();
    case PictureKind::Metafile: throw InvalidGraphic::metafileNotValid();
    case PictureKind::Bitmap: break;
    }
    throw InvalidGraphic::bitmapNotValid();
}

} // namespace platform
