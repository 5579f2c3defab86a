#include "platform/picture/photo/WebpReader.h"

#include "platform/picture/photo/PhotoFile.h"

#include <algorithm>
#include <new>
#include <vector>

#include <webp/decode.h>

namespace platform {
namespace {

// Pixels decoded beside a cropped part, so that the chroma upsampling at its
// edges has the neighbours it has in the whole picture.
constexpr int cropMargin = 2;

void check(VP8StatusCode status)
{
    if (status == VP8_STATUS_OUT_OF_MEMORY)
        throw std::bad_alloc();
    if (status != VP8_STATUS_OK)
        failInvalid(PictureKind::WebP);
}

} // namespace

WebpReader::WebpReader(ByteSource& file) : data_(readWholePhoto(file, PictureKind::WebP))
{
    WebPBitstreamFeatures features{};
    check(WebPGetFeatures(data_.data(), data_.size(), &features));
    if (features.has_animation)
        failInvalid(PictureKind::WebP);
    checkPhotoSize(features.width, features.height, PictureKind::WebP);
    shape_.width = features.width;
    shape_.height = features.height;
    hasAlpha_ = features.has_alpha != 0;
}

void WebpReader::decode(PhotoSink& sink)
{
    const PhotoPlan& plan = sink.plan();
    if (plan.source.isEmpty())
        return;
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        failInvalid(PictureKind::WebP);
    // The loop filter on a thread of its own beside the decoding.
    config.options.use_threads = 1;
    int skipColumns = 0;
    int skipRows = 0;
    int width = plan.outWidth;
    int height = plan.outHeight;
    const bool scalesDown = plan.scales() && !plan.scalesUp();
    const bool whole = plan.source.width == shape_.width && plan.source.height == shape_.height;
    if (scalesDown) {
        // The decoder crops first, then scales what it cropped.
        if (!whole) {
            // It crops from even offsets only: an odd edge moves in by one stored pixel, less than one shown
            // (out where the part is too thin to lose it).
            const auto evenStart = [](int at, int length, int least) {
                return at + length - ((at + 1) & ~1) >= least ? (at + 1) & ~1 : at & ~1;
            };
            const int left = evenStart(plan.source.x, plan.source.width, plan.outWidth);
            const int top = evenStart(plan.source.y, plan.source.height, plan.outHeight);
            config.options.use_cropping = 1;
            config.options.crop_left = left;
            config.options.crop_top = top;
            config.options.crop_width = plan.source.x + plan.source.width - left;
            config.options.crop_height = plan.source.y + plan.source.height - top;
        }
        config.options.use_scaling = 1;
        config.options.scaled_width = plan.outWidth;
        config.options.scaled_height = plan.outHeight;
    } else {
        // The decoder crops from even offsets only.
        const int left = std::max(0, plan.source.x - cropMargin) & ~1;
        const int top = std::max(0, plan.source.y - cropMargin) & ~1;
        width = std::min(shape_.width, plan.source.x + plan.source.width + cropMargin) - left;
        height = std::min(shape_.height, plan.source.y + plan.source.height + cropMargin) - top;
        skipColumns = plan.source.x - left;
        skipRows = plan.source.y - top;
        config.options.use_cropping = 1;
        config.options.crop_left = left;
        config.options.crop_top = top;
        config.options.crop_width = width;
        config.options.crop_height = height;
    }
    // Little-endian B, G, R, A bytes are 0xAARRGGBB words; bgrA is premultiplied.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    config.output.colorspace = hasAlpha_ ? MODE_bgrA : MODE_BGRA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = reinterpret_cast<std::uint8_t*>(pixels.data());
    config.output.u.RGBA.stride = width * 4;
    config.output.u.RGBA.size = pixels.size() * 4;
    const VP8StatusCode status = WebPDecode(data_.data(), data_.size(), &config);
    WebPFreeDecBuffer(&config.output);
    check(status);
    // Scaled by the decoder to the output size, or cropped to the stored part for the sink to scale up.
    const int columns = scalesDown ? plan.outWidth : plan.source.width;
    const int rows = scalesDown ? plan.outHeight : plan.source.height;
    sink.start(columns, rows);
    for (int y = 0; y < rows; ++y)
        sink.put(pixels.data() + static_cast<std::ptrdiff_t>(y + skipRows) * width + skipColumns);
}

} // namespace platform
