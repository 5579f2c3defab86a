// Feeds arbitrary bytes to one photo reader (the kind is the target's, given
// at build time): its header phase and date taken, then what two screens show of the
// picture, one of odd size, unscaled and fitted. The HEIF target tries both
// HEIF kinds, which the file's brand tells apart.
#include "fuzz/CopiedSource.h"
#include "platform/base/Errors.h"
#include "platform/picture/photo/PhotoReaders.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

using namespace platform;

struct Screen {
    int width;
    int height;
};
constexpr Screen screens[] = {{97, 61}, {640, 480}};

void fuzzKind(PictureKind kind, Bytes data)
{
    for (const Screen screen : screens) {
        for (const PictureFit fit : {PictureFit::Unscaled, PictureFit::FitToScreen}) {
            fuzzing::CopiedSource source(data);
            const auto reader = openPhotoReader(kind, source);
            static_cast<void>(reader->dateTaken());
            const PhotoPlan plan = planPhoto(reader->shape(), screen.width, screen.height, fit);
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(plan.visible.area()));
            decodePhoto(*reader, plan, {pixels.data(), plan.visible.width});
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const PictureKind kind : {SCREENSA_FUZZ_KINDS}) {
        try {
            fuzzKind(kind, {data, size});
        } catch (const InvalidGraphic&) {
            // Rejecting the input is the expected outcome for most of them.
        }
    }
    return 0;
}
