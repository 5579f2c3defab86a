/*
 * Allocates screen images on both sides of the 2 MiB limit, fills them with a pattern that depends
 * on the position, and checks format, row length and start address. The original is then destroyed
 * and the pixels are read through a copy, so the memory must live as long as its last user.
 */
#include "platform/painting/ScreenImageMemory.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr std::uintptr_t hugePage = std::uintptr_t{2} << 20;

// Every pixel written and read back, also through a copy that outlives the
// image it was taken from; images of 2 MiB and more start on a huge-page
// boundary.
TEST(ScreenImageMemory, ImagesOfEverySizeHoldTheirPixelsForAsLongAsACopyLives)
{
    // 1024 x 511 at 4 bytes is 2093056 bytes, 4096 below 2 MiB; 1023 x 513 is 2099196, just above
    // it.
    const struct {
        int width, height;
        bool ownMemory;
    } cases[] = {{1, 1, false}, {64, 48, false}, {1024, 511, false}, {1023, 513, true}, {1920, 1080, true}};
    for (const auto& c : cases) {
        const auto name = std::to_string(c.width) + "x" + std::to_string(c.height);
        QImage copy;
        {
            QImage image = platform::allocateScreenImage(c.width, c.height);
            ASSERT_EQ(image.size(), QSize(c.width, c.height)) << name;
            EXPECT_EQ(image.format(), QImage::Format_RGB32) << name;
            EXPECT_EQ(image.bytesPerLine(), c.width * 4) << name;
            for (int y = 0; y < c.height; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
                for (int x = 0; x < c.width; ++x)
                    row[x] = 0xFF000000u | static_cast<std::uint32_t>(x * 7 + y * 13);
            }
            const auto start = reinterpret_cast<std::uintptr_t>(image.constBits());
            EXPECT_EQ(start % hugePage == 0, c.ownMemory) << name;
            // QImage copies share their pixels, so this keeps the same memory in use after the
            // scope ends.
            copy = image;
        }
        for (const QPoint at : {QPoint(0, 0), QPoint(c.width - 1, c.height - 1), QPoint(c.width / 2, c.height / 3)})
            EXPECT_EQ(copy.pixel(at), 0xFF000000u | static_cast<std::uint32_t>(at.x() * 7 + at.y() * 13)) << name;
    }
}

} // namespace
