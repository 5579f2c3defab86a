#pragma once

#include <QColor>

#include "platform/base/Colour.h"

class QPalette;

namespace platform {

// The named colours of the desktop as the palette shows them; the colours
// that no palette role stands for keep the standard scheme.
SystemColours systemColoursFromPalette(const QPalette& palette);

// The colour number on screen, the named colours taken from the application's
// palette; RangeError outside −21 … 0x02FFFFFF.
QColor screenColour(TColor colour);

} // namespace platform
