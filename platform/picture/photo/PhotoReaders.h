#pragma once

#include "platform/picture/ByteSource.h"
#include "platform/picture/photo/PhotoReader.h"

#include <memory>

namespace platform {

// Reads the header of a photo of the kind (isPhoto(kind)): the reader that
// then decodes it. The file must outlive the reader.
std::unique_ptr<PhotoReader> openPhotoReader(PictureKind kind, ByteSource& file);

// Decodes what the plan shows of the photo into `target` (plan.visible's
// pixels): premultiplied ARGB, opaque where the photo is.
Opacity decodePhoto(PhotoReader& reader, const PhotoPlan& plan, const PixelTarget& target);

} // namespace platform
