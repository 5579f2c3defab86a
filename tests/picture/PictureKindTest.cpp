// The picture kind from a file name's extension.
#include "platform/base/Errors.h"
#include "platform/picture/PictureKind.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::PictureKind;

// The extension starts after the last dot and counts only up to three characters, in either case.
// So a.bmpx and a.jpeg are known by bmp and jpe, a.wmf.bmp is a bitmap, and two characters such as
// jp match nothing.
TEST(PictureKind, ByTheFirstThreeCharactersAfterTheLastDot)
{
    // An unknown name is reported with the same three characters in capitals: a.tiff gives .TIF. A
    // name with no dot, one that ends in its dot and an empty one give a bare dot.
    const struct {
        const char* name;
        // Empty where the name must be refused. The loop picks its check by this, so the message
        // is read only for those names.
        std::optional<PictureKind> kind;
        const char* message; // when unknown
    } cases[] = {
        {"C:\\WINDOWS\\A.BMP", PictureKind::Bitmap, nullptr},
        {"a.bmp", PictureKind::Bitmap, nullptr},
        {"a.Bmp", PictureKind::Bitmap, nullptr},
        {"a.bmpx", PictureKind::Bitmap, nullptr},
        {"a.wmf.bmp", PictureKind::Bitmap, nullptr},
        {"a.ico", PictureKind::Icon, nullptr},
        {"a.WMF", PictureKind::Metafile, nullptr},
        {"a.wmfold", PictureKind::Metafile, nullptr},
        {"a.jpg", PictureKind::Jpeg, nullptr},
        {"a.JPEG", PictureKind::Jpeg, nullptr},
        {"a.jpe", PictureKind::Jpeg, nullptr},
        {"a.bmp.jpeg", PictureKind::Jpeg, nullptr},
        {"a.png", PictureKind::Png, nullptr},
        {"a.webp", PictureKind::WebP, nullptr},
        {"a.gif", PictureKind::Gif, nullptr},
        {"a.heic", PictureKind::Heif, nullptr},
        {"a.HEIF", PictureKind::Heif, nullptr},
        {"a.avif", PictureKind::Avif, nullptr},
        {"a.", std::nullopt, "Unknown picture file extension (.)"},
        {"a", std::nullopt, "Unknown picture file extension (.)"},
        {"", std::nullopt, "Unknown picture file extension (.)"},
        {"a.bm", std::nullopt, "Unknown picture file extension (.BM)"},
        {"a.tiff", std::nullopt, "Unknown picture file extension (.TIF)"},
        {"a.jp", std::nullopt, "Unknown picture file extension (.JP)"},
        {"a.we", std::nullopt, "Unknown picture file extension (.WE)"},
        {"a.jpeg.svg", std::nullopt, "Unknown picture file extension (.SVG)"},
        // The last dot may stand in a folder's name.
        {"C:\\PICS.OLD\\A", std::nullopt, "Unknown picture file extension (.OLD)"},
        {"C:\\P.X\\A", std::nullopt, "Unknown picture file extension (.X\\A)"},
        // Characters, not bytes: a letter beyond ASCII is never cut in two.
        {"a.x\xc5\xa1yz", std::nullopt, "Unknown picture file extension (.X\xc5\xa1Y)"},
    };
    for (const auto& c : cases) {
        if (c.kind) {
            EXPECT_EQ(platform::pictureKindOf(c.name), *c.kind) << c.name;
            continue;
        }
        // The call has to throw. ADD_FAILURE is reached only when it returns, and it lets the
        // remaining names run.
        try {
            platform::pictureKindOf(c.name);
            ADD_FAILURE() << c.name << " was taken for a picture";
        } catch (const platform::InvalidGraphic& error) {
            // Compares the text; EXPECT_EQ on two char pointers would compare their addresses.
            EXPECT_STREQ(error.what(), c.message) << c.name;
        }
    }
}

} // namespace
