// One photo load the way the saver's loader makes it, in a process of its
// own and built without the sanitizers, so that a test can run it under a
// limit on the address space (the address sanitizer cannot run under one).
// Arguments: the file (its extension gives the kind), the screen's width and
// height, and "fit" to fit it. Prints "loaded" or the failure's text and
// ends with 0; a load that kills the process ends it otherwise.
#include "platform/base/Errors.h"
#include "platform/picture/PictureFile.h"
#include "platform/picture/PictureKind.h"
#include "platform/picture/photo/PhotoReaders.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s FILE WIDTH HEIGHT [fit]\n", argv[0]);
        return 2;
    }
    const std::string name = argv[1];
    const bool fit = argc > 4 && std::string(argv[4]) == "fit";
    try {
        platform::PictureFile file(name, name);
        const auto reader = platform::openPhotoReader(platform::pictureKindOf(name), file);
        const platform::PhotoPlan plan =
            platform::planPhoto(reader->shape(), std::atoi(argv[2]), std::atoi(argv[3]),
                                fit ? platform::PictureFit::FitToScreen : platform::PictureFit::Unscaled);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(plan.visible.width) *
                                          static_cast<std::size_t>(plan.visible.height));
        platform::decodePhoto(*reader, plan, {pixels.data(), plan.visible.width});
        std::printf("loaded\n");
    } catch (const platform::Error& error) {
        std::printf("%s\n", error.what());
    } catch (const std::bad_alloc&) {
        std::printf("out of memory\n");
    }
    return 0;
}
