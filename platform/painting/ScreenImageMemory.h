#pragma once

#include <QImage>

namespace platform {

// A screen-format (RGB32) image to decode into; from 2 MiB up on memory the system may back with huge pages, since
// faulting in thousands of small pages was half of the first picture's decoding time. Throws std::bad_alloc.
QImage allocateScreenImage(int width, int height);

} // namespace platform
