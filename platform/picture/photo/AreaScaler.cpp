#include "platform/picture/photo/AreaScaler.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

AreaScaler::AreaScaler(int inWidth, int inHeight, int outWidth, int outHeight, RowOut out)
    : inWidth_(inWidth), inHeight_(inHeight), outWidth_(outWidth), outHeight_(outHeight), out_(std::move(out)),
      across_(static_cast<std::size_t>(outWidth) * 4), sum_(static_cast<std::size_t>(outWidth) * 4),
      outRow_(static_cast<std::size_t>(outWidth))
{
    if (outWidth < 1 || outHeight < 1 || outWidth > inWidth || outHeight > inHeight)
        throw std::invalid_argument("an area scaler only scales down");
    // Input pixel i covers [i * outWidth, (i + 1) * outWidth) and output pixel
    // j covers [j * inWidth, (j + 1) * inWidth), in the same units.
    const std::int64_t in = inWidth;
    const std::int64_t outW = outWidth;
    taps_.reserve(static_cast<std::size_t>(outWidth));
    for (std::int64_t j = 0; j < outW; ++j) {
        const std::int64_t start = j * in;
        const std::int64_t end = (j + 1) * in;
        const auto first = static_cast<int>(start / outW);
        const auto last = static_cast<int>((end - 1) / outW);
        taps_.push_back({first, last - first + 1, static_cast<int>(weights_.size())});
        for (std::int64_t i = first; i <= last; ++i) {
            const std::int64_t covered = std::min((i + 1) * outW, end) - std::max(i * outW, start);
            weights_.push_back(static_cast<float>(covered) / static_cast<float>(in));
        }
    }
}

void AreaScaler::reduceAcross(const std::uint32_t* row)
{
    float* to = across_.data();
    for (const Taps& taps : taps_) {
        float a = 0, r = 0, g = 0, b = 0;
        const float* weight = weights_.data() + taps.weight;
        const std::uint32_t* pixel = row + taps.first;
        for (int k = 0; k < taps.count; ++k) {
            const std::uint32_t p = pixel[k];
            const float w = weight[k];
            a += w * static_cast<float>(p >> 24);
            r += w * static_cast<float>((p >> 16) & 0xFF);
            g += w * static_cast<float>((p >> 8) & 0xFF);
            b += w * static_cast<float>(p & 0xFF);
        }
        to[0] = a;
        to[1] = r;
        to[2] = g;
        to[3] = b;
        to += 4;
    }
}

void AreaScaler::addDown(float weight)
{
    for (std::size_t k = 0; k < sum_.size(); ++k)
        sum_[k] += weight * across_[k];
}

void AreaScaler::emitRow()
{
    const auto channel = [](float value) {
        return static_cast<std::uint32_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
    };
    for (int x = 0; x < outWidth_; ++x) {
        const float* s = sum_.data() + 4 * x;
        outRow_[static_cast<std::size_t>(x)] =
            channel(s[0]) << 24 | channel(s[1]) << 16 | channel(s[2]) << 8 | channel(s[3]);
    }
    out_(outRow_.data());
    std::fill(sum_.begin(), sum_.end(), 0.0f);
}

void AreaScaler::put(const std::uint32_t* row)
{
    if (inRow_ >= inHeight_)
        throw std::logic_error("more rows than the scaler was made for");
    reduceAcross(row);
    // Input row r covers [r * outHeight, (r + 1) * outHeight); output row i
    // covers [i * inHeight, (i + 1) * inHeight). A row is split between at
    // most two output rows, as the output is never taller than the input.
    const std::int64_t start = inRow_ * outHeight_;
    const std::int64_t end = start + outHeight_;
    const std::int64_t outEnd = (outRowIndex_ + 1) * inHeight_;
    const auto height = static_cast<float>(inHeight_);
    addDown(static_cast<float>(std::min(end, outEnd) - std::max(start, outRowIndex_ * inHeight_)) / height);
    if (end >= outEnd) {
        emitRow();
        ++outRowIndex_;
        if (end > outEnd)
            addDown(static_cast<float>(end - outEnd) / height);
    }
    ++inRow_;
}

} // namespace platform
