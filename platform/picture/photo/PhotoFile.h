#pragma once

#include "platform/picture/ByteSource.h"

namespace platform {

// The whole photo file, for the libraries that decode from memory; a file over largestPhotoFileBytes or
// shrunk since it opened is the kind's "not valid". The bytes stay valid until the next read of the file.
Bytes readWholePhoto(ByteSource& file, PictureKind kind);

} // namespace platform
