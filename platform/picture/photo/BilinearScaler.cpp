/*
 * Enlarges an image in two passes per input row: the row is first spread to the output width, then
 * mixed with the row before it into the output rows that lie between them. The positions and
 * weights for both directions are worked out once, in the constructor. Rows must come from top to
 * bottom, and finished rows leave through the callback from inside the call that completed them.
 */
#include "platform/picture/photo/BilinearScaler.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {

constexpr int weightBits = 8;
constexpr std::uint32_t one = 1u << weightBits;

} // namespace

BilinearScaler::BilinearScaler(int inWidth, int inHeight, int outWidth, int outHeight, RowOut out)
    : inWidth_(inWidth), inHeight_(inHeight), outWidth_(outWidth), out_(std::move(out))
{
    if (inWidth < 1 || inHeight < 1 || outWidth < inWidth || outHeight < inHeight)
        throw std::invalid_argument("a bilinear scaler only scales up");
    across_ = tapsFor(inWidth, outWidth);
    down_ = tapsFor(inHeight, outHeight);
    upper_.resize(static_cast<std::size_t>(outWidth) * 4);
    lower_.resize(upper_.size());
    outRow_.resize(static_cast<std::size_t>(outWidth));
}

std::vector<BilinearScaler::Tap> BilinearScaler::tapsFor(int in, int out)
{
    // Output pixel j's centre lies at ((2j + 1) in - out) / (2 out) in input pixels, whose centres are at integers.
    std::vector<Tap> taps;
    taps.reserve(static_cast<std::size_t>(out));
    const std::int64_t units = std::int64_t{2} * out;
    // From 2 pixels to 4, units is 8 and at runs -2, 2, 6, 10. The outer two repeat the edge
    // pixels with weight 0; the inner two lie between pixels 0 and 1 with weights 64 and 192 of
    // 256.
    for (std::int64_t j = 0; j < out; ++j) {
        const std::int64_t at = (2 * j + 1) * in - out;
        if (at <= 0) {
            taps.push_back({0, 0});
            continue;
        }
        const auto first = static_cast<int>(at / units);
        if (first >= in - 1) {
            taps.push_back({in - 1, 0});
            continue;
        }
        taps.push_back({first, static_cast<std::uint32_t>(((at % units) * one * 2 + units) / (units * 2))});
    }
    return taps;
}

void BilinearScaler::put(const std::uint32_t* row)
{
    nextRow();
    std::uint32_t* to = lower_.data();
    for (const Tap& tap : across_) {
        const std::uint32_t left = row[tap.first];
        // With weight 0 the tap may be on the last pixel, where the next one would be past the
        // row.
        const std::uint32_t right = tap.weight == 0 ? left : row[tap.first + 1];
        // Alpha goes first, the order in which emitReadyRows() packs the channels again.
        for (int shift = 24; shift >= 0; shift -= 8)
            *to++ = ((left >> shift) & 0xFFu) * (one - tap.weight) + ((right >> shift) & 0xFFu) * tap.weight;
    }
    emitReadyRows();
}

void BilinearScaler::putTransparent()
{
    nextRow();
    std::fill(lower_.begin(), lower_.end(), 0u);
    emitReadyRows();
}

void BilinearScaler::nextRow()
{
    if (inRow_ >= inHeight_)
        throw std::logic_error("more rows than the scaler was made for");
    // The previous row becomes the upper one without copying, and the older one's storage is free
    // to be overwritten.
    std::swap(upper_, lower_);
}

// An output row between input rows r - 1 and r is ready once row r is in; one on row r alone, too.
void BilinearScaler::emitReadyRows()
{
    const int last = inRow_++;
    for (; outRowIndex_ < down_.size(); ++outRowIndex_) {
        const Tap& tap = down_[outRowIndex_];
        // The taps run downwards, so once one has to wait, all after it do too. On the first input
        // row only taps of weight 0 pass, so the still unfilled upper row is not used.
        if (tap.first + (tap.weight != 0 ? 1 : 0) > last)
            break;
        const std::uint32_t* upper = upper_.data();
        const std::uint32_t* lower = lower_.data();
        for (int x = 0; x < outWidth_; ++x, upper += 4, lower += 4) {
            std::uint32_t pixel = 0;
            for (int k = 0; k < 4; ++k) {
                const std::uint32_t mixed =
                    tap.weight == 0 ? lower[k] << weightBits : upper[k] * (one - tap.weight) + lower[k] * tap.weight;
                // Both passes add 8 bits of fraction, so 16 are rounded off. The largest sum, 255
                // * 65536 plus the half, fits 32 bits and gives 255, so no clamp is needed.
                pixel = pixel << 8 | ((mixed + (1u << (2 * weightBits - 1))) >> (2 * weightBits));
            }
            outRow_[static_cast<std::size_t>(x)] = pixel;
        }
        out_(outRow_.data());
    }
}

} // namespace platform
