#pragma once

#include <QImage>

namespace platform {

// A screen-format (RGB32) image to decode into; from 2 MiB up on memory the system may back with huge pages, since
// faulting in thousands of small pages was half of the first picture's decoding time. Throws std::bad_alloc.
QImage allocateScreenImage(int width, int height);

// Makes every allocation from 128 KiB up (a decoder's planes and buffers) a mapping of its own, given back to the
// system when it is freed. Left to itself, glibc raises that threshold to the largest block freed so far and keeps
// later ones in its heap, resident after they are freed: a HEIC's decode then peaks 50 MB higher. For the whole
// process; called once at its start.
void keepPictureMemoryOffTheHeap();

} // namespace platform
