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

// A Windows metafile whose headers and record list have been checked. The
// records are not interpreted here; the player draws them.
// The records refer into the metafile's own bytes, so it moves but is never
// copied.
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

// Reads a metafile, with or without the placeable header. A placeable file
// gives its frame and resolution there (shown at 96 pixels per inch); other
// files need a window-extent record, whose units are taken as pixels.
// Throws InvalidGraphic::metafileNotValid() for anything else, a record that
// runs past the file, a missing end record, or more records than a metafile
// may have. The file is read up to its end record, a part at a time, so a
// file that breaks off early costs only what comes before the break.
Metafile readWmfFile(ByteSource& file);

} // namespace platform
