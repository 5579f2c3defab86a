#pragma once

#include "platform/picture/PictureKind.h"

namespace platform {

// Throws the "not valid" error of a picture kind.
[[noreturn]] void failInvalid(PictureKind kind);

} // namespace platform
