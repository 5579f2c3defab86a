#pragma once

#include "platform/picture/ByteReader.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>

namespace platform {

// The drawing objects a metafile creates, from their records' parameters.
QColor colourOfColorRef(std::uint32_t colorRef);
QPen penFromRecord(ByteReader& parameters);
QBrush brushFromRecord(ByteReader& parameters);

struct WmfFont {
    QFont font;
    double angleDegrees = 0; // counter-clockwise, as the escapement gives it
    bool symbolCharset = false;
};
WmfFont fontFromRecord(ByteReader& parameters);

} // namespace platform
