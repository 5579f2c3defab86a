#pragma once

#include <cstdint>

namespace platform {

// libheif (1.15) decodes a HEIF or AVIF image whole, however little of it
// shows: a grid's every cell, into one image of the grid's size, then turned
// into interleaved RGBA, with its decoders' threads allocating as they go. A
// failed allocation in one of those threads ends the program, so the memory
// a decode takes is held to a cap before libheif starts.

// What a decode of the image may take at most: the 4 bytes a pixel of RGBA
// handed over, and twice the decoded planes (the grid's image and the cells
// or conversion steps beside it), each plane 4:4:4 at its bits (two bytes
// past 8, or unknown). Measured: an 8-bit 4:2:0 grid takes 7 bytes a pixel; this says 10.
std::uint64_t heifDecodeBytes(int width, int height, int lumaBits, int chromaBits, bool alpha);

// The cap on heifDecodeBytes: 512 MiB. Worst case allowed, an image of
// 10-bit samples with alpha (20 bytes a pixel): 26.8 megapixels; an 8-bit
// photo without (10 bytes a pixel) may have 53.6 (a 48-megapixel phone
// photo fits), and its decode (cells of HEVC) takes about a second.
constexpr std::uint64_t largestHeifDecodeBytes = std::uint64_t{512} << 20;

// Makes sure that the process can map `bytes` more right now (a limit on
// its address space may forbid it), so that libheif's threads find the
// memory they will ask for; throws std::bad_alloc on this thread if not.
void reserveHeifDecode(std::uint64_t bytes);

} // namespace platform
