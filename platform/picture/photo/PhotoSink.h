#pragma once

#include "platform/picture/photo/AreaScaler.h"
#include "platform/picture/photo/BilinearScaler.h"
#include "platform/picture/photo/PhotoPlan.h"
#include "platform/picture/photo/RowRelay.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// Takes a photo reader's rows of the plan's stored part, top first, as premultiplied ARGB; scales them to
// the plan's size where the reader could not (down by area, up bilinearly), turns them by the photo's orientation and writes the shown
// part into the caller's memory.
class PhotoSink {
public:
    // A photo of this many decoded pixels or more, scaled down, is scaled on a thread of its own while the reader
    // decodes: below it, a thread costs more than it saves.
    static constexpr std::int64_t relayedPixels = std::int64_t{1} << 21;

    // `target` holds plan.visible's pixels. Scaling down runs on a second thread from `relayFrom` decoded pixels,
    // where one is to be had.
    PhotoSink(const PhotoPlan& plan, const PixelTarget& target, std::int64_t relayFrom = relayedPixels);

    // The size the reader decodes the part at: the plan's output size, or a larger one that the sink scales down;
    // where the plan scales up, the part's own size.
    void start(int width, int height);
    // The next row of `width` pixels.
    void put(const std::uint32_t* row);
    // The next row, all transparent: what a GIF frame leaves of its screen,
    // which costs no work across, however wide.
    void putTransparent();
    // After the last row: whether anything written lets the background show.
    Opacity finish() const;

    const PhotoPlan& plan() const { return plan_; }

private:
    void countRow();
    // After the last row in, the relayed rows' scaling ends.
    void endRelay();
    void write(const std::uint32_t* row);

    PhotoPlan plan_;
    PixelTarget target_;
    std::optional<AreaScaler> scaler_;
    std::optional<BilinearScaler> upScaler_;
    std::optional<RowRelay> relay_; // after scaler_, which its thread uses
    std::int64_t relayFrom_;
    int widthIn_ = 0;
    std::vector<std::uint32_t> transparentRow_; // zeros, for unscaled transparent rows
    int rowsIn_ = 0;
    int rowsExpected_ = 0;
    int rowsOut_ = 0;
    bool translucent_ = false;
    // Where stored row r starts in the target, rowStart_ + r * rowStep_, and
    // the step from one of its pixels to the next.
    std::ptrdiff_t rowStart_ = 0;
    std::ptrdiff_t rowStep_ = 0;
    std::ptrdiff_t across_ = 1;
};

// Straight RGBA bytes (R, G, B, A) as premultiplied 0xAARRGGBB words.
void premultiplyRgba(const std::uint8_t* rgba, int count, std::uint32_t* out);
// RGBA bytes of a picture without transparency (every A 255) as 0xFFRRGGBB words: nothing to multiply.
void opaqueRgba(const std::uint8_t* rgba, int count, std::uint32_t* out);
// Either of the two: premultiplied where the picture may have transparency.
using RgbaConversion = void (*)(const std::uint8_t* rgba, int count, std::uint32_t* out);

} // namespace platform
