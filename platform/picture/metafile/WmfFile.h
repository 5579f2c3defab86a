#pragma once

#include "platform/picture/ByteSource.h"

#include <cstdint>
#include <vector>

namespace platform {

// One record of a metafile: its function number and its parameter words.
struct WmfRecord {
    std::uint16_t function = 0;
    Bytes parameters;
};

// The frame a metafile's drawing is mapped onto, in logical units.
struct WmfFrame {
    int left = 0;
    int top = 0;
    int width = 0; // may be negative: the axis runs the other way
    int height = 0;
};

// A metafile whose headers and record list are checked; the player interprets the records. They refer into
// the metafile's own bytes, so it moves but is never copied.
struct Metafile {
    Metafile() = default;
    Metafile(Metafile&&) = default;
    Metafile& operator=(Metafile&&) = default;
    Metafile(const Metafile&) = delete;
    Metafile& operator=(const Metafile&) = delete;

    int pixelWidth = 0; // the picture's size on the screen
    int pixelHeight = 0;
    WmfFrame frame;
    std::vector<WmfRecord> records;  // up to, not including, the end record
    std::vector<std::uint8_t> bytes; // the file's bytes, which the records refer into
};

// With or without the placeable header (its frame shown at 96 pixels per inch; else a window-extent record's, in
// pixels); InvalidGraphic::metafileNotValid() otherwise, or for a record past the file, no end record or too many.
// Read a part at a time up to the end record, so a file that breaks off costs only what comes before the break.
Metafile readWmfFile(ByteSource& file);

} // namespace platform
