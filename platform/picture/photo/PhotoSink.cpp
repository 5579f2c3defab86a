/*
 * Decoded rows come in top first and end as pixels in the caller's memory, at the plan's size and
 * orientation. start() picks one route for them: straight to write(), through the up-scaler,
 * through the down-scaler, or through the relay's thread into the down-scaler. The scalers hand
 * their finished rows back to write(). The calls go start(), then exactly the announced number of
 * rows, then finish(). With a relay, write() runs on its thread, and the wait in endRelay() is
 * what lets finish() read rowsOut_ and translucent_ without a lock.
 */
#include "platform/picture/photo/PhotoSink.h"

#include "platform/picture/AlphaFinish.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace platform {
namespace {

// Where stored pixel (c, r) of a w × h part lands once turned: x = ax * c + bx * r + cx, y = ay * c + by * r + cy.
struct Turn {
    int ax, bx, cx, ay, by, cy;
};

// w and h are the size before turning. TurnRight of a 4 × 3 part gives x = 2 - r, y = c: stored
// pixel (0, 0) lands at (2, 0), the top right, and (3, 0) at (2, 3), below it.
Turn turnOf(Orientation orientation, int w, int h)
{
    switch (orientation) {
    case Orientation::Normal: break;
    case Orientation::MirrorAcross: return {-1, 0, w - 1, 0, 1, 0};
    case Orientation::Turn180: return {-1, 0, w - 1, 0, -1, h - 1};
    case Orientation::MirrorDown: return {1, 0, 0, 0, -1, h - 1};
    case Orientation::Transpose: return {0, 1, 0, 1, 0, 0};
    case Orientation::TurnRight: return {0, -1, h - 1, 1, 0, 0};
    case Orientation::Transverse: return {0, -1, h - 1, -1, 0, w - 1};
    case Orientation::TurnLeft: return {0, 1, 0, -1, 0, w - 1};
    }
    return {1, 0, 0, 0, 1, 0};
}

} // namespace

PhotoSink::PhotoSink(const PhotoPlan& plan, const PixelTarget& target, std::int64_t relayFrom)
    : plan_(plan), target_(target), relayFrom_(relayFrom)
{}

void PhotoSink::start(int width, int height)
{
    const auto written = [this](const std::uint32_t* row) { write(row); };
    if (plan_.scalesUp()) {
        if (width != plan_.source.width || height != plan_.source.height)
            throw std::logic_error("a photo to scale up decoded at another size than stored");
        upScaler_.emplace(width, height, plan_.outWidth, plan_.outHeight, written);
    } else if (width < plan_.outWidth || height < plan_.outHeight) {
        throw std::logic_error("a photo decoded smaller than it shows");
    } else if (width != plan_.outWidth || height != plan_.outHeight) {
        scaler_.emplace(width, height, plan_.outWidth, plan_.outHeight, written);
        if (std::int64_t{width} * height >= relayFrom_) {
            try {
                // This runs on the relay's thread, so once the relay exists the caller's side no
                // longer touches scaler_.
                relay_.emplace(width, [this](const std::uint32_t* row) {
                    if (row != nullptr)
                        scaler_->put(row);
                    else
                        scaler_->putTransparent();
                });
            } catch (const std::system_error&) {
                // No thread to be had (a limit on memory or threads): the rows are scaled as they come.
            }
        }
    }
    widthIn_ = width;
    rowsExpected_ = height;
    const Turn turn = turnOf(plan_.orientation, plan_.outWidth, plan_.outHeight);
    const std::ptrdiff_t stride = target_.strideInPixels;
    // The turn becomes three pointer offsets. For the 4 × 3 TurnRight with a stride of 10,
    // rowStart_ is 2, rowStep_ -1 and across_ 10: the first stored row runs down column 2, the
    // next down column 1.
    rowStart_ = turn.cx + turn.cy * stride;
    rowStep_ = turn.bx + turn.by * stride;
    across_ = turn.ax + turn.ay * stride;
}

void PhotoSink::countRow()
{
    // Checked before the row is used: unscaled, a surplus row would be written outside the target.
    if (rowsIn_ >= rowsExpected_)
        throw std::logic_error("more photo rows than started for");
    ++rowsIn_;
}

void PhotoSink::endRelay()
{
    // Waiting here makes a failure in the scaling thread surface from the put() of the last row.
    if (rowsIn_ == rowsExpected_)
        relay_->finish();
}

void PhotoSink::put(const std::uint32_t* row)
{
    countRow();
    if (relay_) {
        // Copied, because the relay uses the row after put() has returned, when the reader may
        // have refilled its buffer.
        std::copy_n(row, widthIn_, relay_->nextRow());
        endRelay();
    } else if (scaler_)
        scaler_->put(row);
    else if (upScaler_)
        upScaler_->put(row);
    else
        write(row);
}

void PhotoSink::putTransparent()
{
    countRow();
    if (relay_) {
        relay_->nextTransparent();
        endRelay();
        return;
    }
    if (scaler_) {
        scaler_->putTransparent();
        return;
    }
    if (upScaler_) {
        upScaler_->putTransparent();
        return;
    }
    transparentRow_.resize(static_cast<std::size_t>(plan_.outWidth));
    write(transparentRow_.data());
}

void PhotoSink::write(const std::uint32_t* row)
{
    std::uint32_t* to = target_.pixels + rowStart_ + rowsOut_++ * rowStep_;
    std::uint32_t seen = 0xFFFFFFFFu;
    for (int c = 0; c < plan_.outWidth; ++c) {
        *to = row[c];
        // The alpha bits stay 0xFF only if each pixel has them all: one alpha of 0x80 leaves 0x80,
        // and the photo counts as translucent.
        seen &= row[c];
        to += across_;
    }
    translucent_ |= (seen >> 24) != 0xFF;
}

Opacity PhotoSink::finish() const
{
    // Rows still out on the relay's thread are not counted here.
    if (rowsIn_ != rowsExpected_ || rowsOut_ != plan_.outHeight)
        throw std::logic_error("a photo ended before its last row");
    return translucent_ ? Opacity::Transparent : Opacity::Opaque;
}

void premultiplyRgba(const std::uint8_t* rgba, int count, std::uint32_t* out)
{
    for (int x = 0; x < count; ++x, rgba += 4) {
        const std::uint32_t straight =
            std::uint32_t{rgba[3]} << 24 | std::uint32_t{rgba[0]} << 16 | std::uint32_t{rgba[1]} << 8 | rgba[2];
        out[x] = rgba[3] == 0xFF ? straight : premultipliedPixel(straight);
    }
}

void opaqueRgba(const std::uint8_t* rgba, int count, std::uint32_t* out)
{
    for (int x = 0; x < count; ++x, rgba += 4)
        out[x] = 0xFF000000u | std::uint32_t{rgba[0]} << 16 | std::uint32_t{rgba[1]} << 8 | rgba[2];
}

} // namespace platform
