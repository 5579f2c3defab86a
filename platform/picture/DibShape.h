#pragma once

#include "platform/picture/ChannelMasks.h"

namespace platform {

// How the pixel data is laid out, one row decoder (or stream decoder) each.
enum class DibEncoding { Indexed, Rle8, Rle4, Packed16, Rgb24, Packed32 };

// The shape of a device-independent bitmap: what its information header says
// of its pixels, and what the decoders go by.
struct DibShape {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    DibEncoding encoding = DibEncoding::Indexed;
    ChannelMasks masks;

    bool isRle() const { return encoding == DibEncoding::Rle8 || encoding == DibEncoding::Rle4; }
};

} // namespace platform
