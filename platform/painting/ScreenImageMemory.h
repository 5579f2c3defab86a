#pragma once

#include <QImage>

namespace platform {

// A screen-format (RGB32) image to decode into. One that fills a good part of
// a screen is given memory of its own that the system may back with huge
// pages: the decoder writes every byte of it at once, and faulting in a few
// huge pages costs far less than faulting in thousands of small ones, which
// was half of the first picture's decoding time. Smaller images take Qt's own
// memory. Throws std::bad_alloc when there is no memory.
QImage allocateScreenImage(int width, int height);

} // namespace platform
