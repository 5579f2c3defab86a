#pragma once

#include "tools/writer/BmpWriter.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace picture_testing {

// One image of an icon file: a bitmap as the writer makes it, with a mask.
struct IconPart {
    platform::BmpLayout layout;
    platform::BmpPixelSource pixel;
    std::function<bool(int x, int y)> transparent = [](int, int) { return false; };
    bool storeMask = true;
    bool storeAsPng = false; // stands in for a PNG-compressed image
};

std::string iconFile(const std::vector<IconPart>& parts);
// One image as an icon file stores it: the bitmap with twice its height, then the mask.
std::string iconImage(const IconPart& part);

// Metafile records, collected and written with or without the placeable header.
class MetafileBuilder {
public:
    MetafileBuilder& record(std::uint16_t function, const std::vector<int>& words);
    // A record whose parameters end with raw bytes (text, a packed bitmap).
    MetafileBuilder& record(std::uint16_t function, const std::vector<int>& words, const std::string& bytes);
    MetafileBuilder& colourRecord(std::uint16_t function, std::uint32_t colorRef);

    std::string placeable(int left, int top, int right, int bottom, int unitsPerInch, bool withEnd = true) const;
    std::string plain(bool withEnd = true) const;

private:
    std::string body(bool withEnd) const;
    std::string records_;
    std::uint16_t objects_ = 0;
};

// Record functions the tests use.
namespace wmf {
constexpr std::uint16_t setWindowOrg = 0x020B;
constexpr std::uint16_t setWindowExt = 0x020C;
constexpr std::uint16_t setBkMode = 0x0102;
constexpr std::uint16_t setTextColor = 0x0209;
constexpr std::uint16_t createPenIndirect = 0x02FA;
constexpr std::uint16_t createBrushIndirect = 0x02FC;
constexpr std::uint16_t createFontIndirect = 0x02FB;
constexpr std::uint16_t selectObject = 0x012D;
constexpr std::uint16_t deleteObject = 0x01F0;
constexpr std::uint16_t rectangle = 0x041B;
constexpr std::uint16_t ellipse = 0x0418;
constexpr std::uint16_t polygon = 0x0324;
constexpr std::uint16_t polyline = 0x0325;
constexpr std::uint16_t moveTo = 0x0214;
constexpr std::uint16_t lineTo = 0x0213;
constexpr std::uint16_t textOut = 0x0521;
constexpr std::uint16_t stretchDib = 0x0F43;
constexpr std::uint16_t saveDc = 0x001E;
constexpr std::uint16_t restoreDc = 0x0127;
} // namespace wmf

// A packed bitmap (information header, colour table, pixels) for metafile records.
std::string packedDib(const platform::BmpLayout& layout, const platform::BmpPixelSource& pixel);

} // namespace picture_testing
