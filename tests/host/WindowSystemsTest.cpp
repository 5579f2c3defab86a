#include "platform/host/wayland/WaylandWindowSystem.h"
#include "platform/host/x11/X11WindowSystem.h"
#include "platform/widgets/CursorTable.h"

#include <gtest/gtest.h>

#include <QBitmap>
#include <QImage>
#include <QPixmap>

namespace {

// One pixel of each kind of a monochrome pointer, the last beyond the first
// byte of its row.
struct PointerPixel {
    int x, y;
    bool shape, mask;
    QRgb onWayland;
};
constexpr PointerPixel pixels[] = {
    {0, 1, true, true, qRgba(0, 0, 0, 255)},        // black
    {1, 1, false, true, qRgba(255, 255, 255, 255)}, // white
    {2, 1, false, false, qRgba(0, 0, 0, 0)},        // clear
    {3, 1, true, false, qRgba(0, 0, 0, 0)},         // inverted: a compositor cannot invert
    {8, 0, true, true, qRgba(0, 0, 0, 255)},
};

platform::CursorMasks pointerMasks()
{
    platform::CursorMasks masks(QSize(9, 2), QPoint(8, 1));
    for (const PointerPixel& pixel : pixels)
        masks.set(pixel.x, pixel.y, pixel.shape, pixel.mask);
    return masks;
}

// Qt's Wayland plugin draws only a pointer's picture: there the masks become
// one, and on an X server they stay masks.
TEST(WindowSystems, APointerIsAPictureOnWaylandAndItsMasksOnAnXServer)
{
    const platform::CursorMasks masks = pointerMasks();

    const QCursor picture = platform::WaylandWindowSystem().makeCursor(masks);
    EXPECT_EQ(picture.hotSpot(), QPoint(8, 1));
    ASSERT_FALSE(picture.pixmap().isNull());
    const QImage drawn = picture.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(drawn.size(), QSize(9, 2));
    for (const PointerPixel& pixel : pixels)
        EXPECT_EQ(drawn.pixel(pixel.x, pixel.y), pixel.onWayland) << pixel.x << "," << pixel.y;
    EXPECT_EQ(qAlpha(drawn.pixel(4, 1)), 0) << "a pixel never set is clear";

    const QCursor masked = platform::X11WindowSystem().makeCursor(masks);
    EXPECT_EQ(masked.hotSpot(), QPoint(8, 1));
    const QImage shape = masked.bitmap().toImage();
    const QImage mask = masked.mask().toImage();
    ASSERT_EQ(shape.size(), QSize(9, 2));
    for (const PointerPixel& pixel : pixels) {
        EXPECT_EQ(shape.pixelIndex(pixel.x, pixel.y) == 1, pixel.shape) << pixel.x << "," << pixel.y;
        EXPECT_EQ(mask.pixelIndex(pixel.x, pixel.y) == 1, pixel.mask) << pixel.x << "," << pixel.y;
    }
}

} // namespace
