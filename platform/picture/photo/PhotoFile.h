#pragma once

#include "platform/picture/ByteSource.h"

namespace platform {

// The whole of a photo file, for the formats whose libraries decode from
// memory; a file over largestPhotoFileBytes, or one that has shrunk since it
// was opened, is the kind's "not valid". The bytes stay valid until the next
// read of the file.
Bytes readWholePhoto(ByteSource& file, PictureKind kind);

} // namespace platform
