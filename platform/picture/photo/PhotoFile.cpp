#include "platform/picture/photo/PhotoFile.h"

#include "platform/base/Limits.h"
#include "platform/picture/photo/PhotoReader.h"

namespace platform {

void checkPhotoSize(int width, int height, PictureKind kind)
{
    if (width < 1 || height < 1 || width > largestPhotoSide || height > largestPhotoSide ||
        std::int64_t{width} * height > largestPhotoPixels)
        failInvalid(kind);
}

Bytes readWholePhoto(ByteSource& file, PictureKind kind)
{
    if (file.size() > largestPhotoFileBytes)
        failInvalid(kind);
    return file.readExactly(0, static_cast<std::size_t>(file.size()), kind);
}

} // namespace platform
