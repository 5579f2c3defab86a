// Plays arbitrary bytes as a metafile into the visible parts of two screens,
// one small and one large, as the saver does: every record's geometry goes
// through Qt's painting, so a record that would crash it or cost far more
// than the picture shows is found here.
#include "platform/base/Errors.h"
#include "platform/picture/ByteSource.h"
#include "platform/picture/PixelWindow.h"
#include "platform/picture/metafile/WmfFile.h"
#include "platform/painting/WmfPlayer.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

namespace {

struct Screen {
    int width;
    int height;
};
constexpr Screen screens[] = {{97, 61}, {1920, 1080}};

// Text needs the fonts, and they a GUI application, which lives as long as
// the process (its argument count with it): Qt's own statics go first at
// exit, so it is never destroyed.
int argumentCount = 0;
QGuiApplication* application = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    argumentCount = *argc;
    application = new QGuiApplication(argumentCount, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        platform::MemorySource bytes({data, size});
        const platform::Metafile metafile = platform::readWmfFile(bytes);
        for (const Screen screen : screens) {
            const platform::PixelRect window =
                platform::visiblePart(metafile.pixelWidth, metafile.pixelHeight, screen.width, screen.height);
            platform::drawMetafilePart(metafile, QRect(window.x, window.y, window.width, window.height));
        }
    } catch (const platform::InvalidGraphic&) {
        // Rejecting the input is the expected outcome for most of them.
    }
    return 0;
}
