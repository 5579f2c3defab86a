#include "platform/painting/WmfObjects.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

constexpr std::uint8_t symbolCharset = 2;
constexpr std::size_t faceNameBytes = 32;

Qt::PenStyle penStyle(std::uint16_t style)
{
    switch (style & 0x0F) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle hatchStyle(std::uint16_t hatch)
{
    switch (hatch) {
    case 0: return Qt::HorPattern;
    case 1: return Qt::VerPattern;
    case 2: return Qt::FDiagPattern;
    case 3: return Qt::BDiagPattern;
    case 4: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
    }
}

} // namespace

QColor colourOfColorRef(std::uint32_t colorRef)
{
    return QColor(static_cast<int>(colorRef & 0xFF), static_cast<int>((colorRef >> 8) & 0xFF),
                  static_cast<int>((colorRef >> 16) & 0xFF));
}

QPen penFromRecord(ByteReader& parameters)
{
    const std::uint16_t style = parameters.u16();
    const int width = std::abs(parameters.i16());
    parameters.skip(2); // the unused height of the width "point"
    QPen pen(colourOfColorRef(parameters.u32()));
    pen.setStyle(penStyle(style));
    // Width 0 is one device pixel whatever the mapping: Qt's cosmetic pen.
    pen.setWidth(width);
    pen.setCosmetic(width == 0);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

QBrush brushFromRecord(ByteReader& parameters)
{
    const std::uint16_t style = parameters.u16();
    const QColor colour = colourOfColorRef(parameters.u32());
    const std::uint16_t hatch = parameters.u16();
    switch (style) {
    case 0: return QBrush(colour);
    case 1: return QBrush(Qt::NoBrush);
    case 2: return QBrush(colour, hatchStyle(hatch));
    default:
        // Pattern brushes carry a bitmap this player does not keep; a mid grey stands in for the pattern's average.
        return QBrush(Qt::gray);
    }
}

WmfFont fontFromRecord(ByteReader& parameters)
{
    const int height = parameters.i16();
    parameters.skip(2); // average width: Qt keeps the face's proportions
    const int escapement = parameters.i16();
    parameters.skip(2);
    const int weight = parameters.i16();
    const bool italic = parameters.u8() != 0;
    const bool underline = parameters.u8() != 0;
    const bool strikeOut = parameters.u8() != 0;
    const std::uint8_t charset = parameters.u8();
    parameters.skip(4);
    std::string face;
    for (std::size_t i = 0; i < faceNameBytes && parameters.remaining() > 0; ++i) {
        const char c = static_cast<char>(parameters.u8());
        if (c == '\0')
            break;
        face.push_back(c);
    }
    WmfFont result;
    result.font.setFamily(QString::fromLatin1(face.data(), static_cast<qsizetype>(face.size())));
    // Negative heights are character heights, positive ones cell heights;
    // the two differ by the internal leading, which is small enough to drop.
    result.font.setPixelSize(height == 0 ? 12 : std::abs(height));
    if (weight > 0)
        result.font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    result.font.setItalic(italic);
    result.font.setUnderline(underline);
    result.font.setStrikeOut(strikeOut);
    result.angleDegrees = escapement / 10.0;
    result.symbolCharset = charset == symbolCharset;
    return result;
}

} // namespace platform
