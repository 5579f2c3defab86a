/*
 * Rejects a photo whose sides or pixel count are out of range, the product taken in 64 bits so it
 * cannot overflow.
 */
#include "platform/base/Limits.h"
#include "platform/picture/PictureFailure.h"
#include "platform/picture/photo/PhotoReader.h"

namespace platform {

void checkPhotoSize(int width, int height, PictureKind kind)
{
    if (width < 1 || height < 1 || width > largestPhotoSide || height > largestPhotoSide ||
        std::int64_t{width} * height > largestPhotoPixels)
        failInvalid(kind);
}

} // namespace platform
