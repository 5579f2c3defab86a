// The picture kind from a file name's extension.
#include "platform/base/Errors.h"
#include "platform/picture/PictureKind.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::PictureKind;

// The kind, or without one the unknown extension's message.
void expectKind(const char* name, platform::PictureKinds kinds, std::optional<PictureKind> kind, const char* message)
{
    // A known kind ends the check here, so `message` is never read for it and the tables can pass
    // null there.
    if (kind) {
        EXPECT_EQ(platform::pictureKindOf(name, kinds), *kind) << name;
        // Without this return a name that has a kind would go on to the second call and be
        // reported as a failure for not throwing.
        return;
    }
    try {
        // The result is dropped because only the throw matters. An exception of another type than
        // InvalidGraphic is not caught here, so it leaves the helper and ends the calling test
        // before its remaining rows.
        platform::pictureKindOf(name, kinds);
        // Reached only when the call returned normally. It records the failure without throwing,
        // so the handler below does not run for it.
        ADD_FAILURE() << name << " was taken for a picture";
    } catch (const platform::InvalidGraphic& error) {
        // Compares the text, not the pointers, so the upper-casing and the cut of the extension
        // are checked too: "a.tiff" has to be reported as .TIF.
        EXPECT_STREQ(error.what(), message) << name;
    }
}

// Old kinds need only their first three characters to match, so "a.bmpx" is a bitmap, while "a.bm"
// is too short to be one. Only the last dot counts: "a.wmf.bmp" is a bitmap, not a metafile.
TEST(PictureKind, ByTheFirstThreeCharactersAfterTheLastDot)
{
    const struct {
        const char* name;
        // Empty means that the name has to be refused, which makes expectKind wait for the
        // exception.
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
    // The checks in expectKind are not fatal, so a wrong row does not hide the ones after it; the
    // name printed with a failure tells which row it was.
    for (const auto& c : cases)
        expectKind(c.name, platform::PictureKinds::WithPhotos, c.kind, c.message);
}

// A photo's extension has to match to its end, though a refusal still quotes three characters. So
// "a.jpegx" fails with .JPE, even though "a.jpe" by itself is a JPEG.
TEST(PictureKind, PhotosByTheirWholeExtensionAndNoneAmongTheOldKinds)
{
    using platform::PictureKinds;
    const struct {
        const char* name;
        // Set for each row so that the two modes can be held against each other: "a.bmpx" is a
        // bitmap in both, whereas a HEIC name has a kind only with photos.
        PictureKinds kinds;
        std::optional<PictureKind> kind;
        const char* message; // when unknown: the old three characters
    } cases[] = {
        {"a.avi", PictureKinds::WithPhotos, std::nullopt, "Unknown picture file extension (.AVI)"},
        {"a.AVIF", PictureKinds::WithPhotos, PictureKind::Avif, nullptr},
        {"a.jpegx", PictureKinds::WithPhotos, std::nullopt, "Unknown picture file extension (.JPE)"},
        {"a.jpgs", PictureKinds::WithPhotos, std::nullopt, "Unknown picture file extension (.JPG)"},
        {"a.webm", PictureKinds::WithPhotos, std::nullopt, "Unknown picture file extension (.WEB)"},
        {"a.heics", PictureKinds::WithPhotos, std::nullopt, "Unknown picture file extension (.HEI)"},
        {"a.Heic", PictureKinds::WithPhotos, PictureKind::Heif, nullptr},
        {"a.bmpx", PictureKinds::WithPhotos, PictureKind::Bitmap, nullptr},
        // The old kinds only: a photo's name is an unknown extension, by the old rule.
        {"C:\\P\\A.JPG", PictureKinds::Old, std::nullopt, "Unknown picture file extension (.JPG)"},
        {"a.jpeg", PictureKinds::Old, std::nullopt, "Unknown picture file extension (.JPE)"},
        {"a.heic", PictureKinds::Old, std::nullopt, "Unknown picture file extension (.HEI)"},
        {"a.png", PictureKinds::Old, std::nullopt, "Unknown picture file extension (.PNG)"},
        {"a.bmpx", PictureKinds::Old, PictureKind::Bitmap, nullptr},
        {"a.ico", PictureKinds::Old, PictureKind::Icon, nullptr},
        {"a.wmf", PictureKinds::Old, PictureKind::Metafile, nullptr},
    };
    for (const auto& c : cases)
        expectKind(c.name, c.kinds, c.kind, c.message);
}

} // namespace
