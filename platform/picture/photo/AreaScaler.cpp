#include "platform/picture/photo/AreaScaler.h"

#include <algorithm>
#include <stdexcept>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {
namespace {

constexpr int weightBits = 14;
constexpr int acrossBits = 8; // kept of the horizontal sums' fraction

// The weight of [from, to) inside a span of `length` that starts at 0, so
// that the weights of a span's parts add up to exactly 1 << weightBits.
std::uint32_t weightOf(std::int64_t from, std::int64_t to, std::int64_t length)
{
    return static_cast<std::uint32_t>((to << weightBits) / length - (from << weightBits) / length);
}

// Two channels of a pixel 32 bits apart, to be weighed at once: a sum of weights of 1 keeps each below 2^22.
std::uint64_t alphaGreenOf(std::uint64_t p) { return (p & 0xFF000000u) << 8 | (p & 0xFF00u) >> 8; }
std::uint64_t redBlueOf(std::uint64_t p) { return (p & 0xFF0000u) << 16 | (p & 0xFFu); }

constexpr int dropAcross = weightBits - acrossBits;

// B, G, R, A: the order of a pixel's bytes in memory, which the vector loop keeps.
void storeAcross(std::uint64_t alphaGreen, std::uint64_t redBlue, std::uint32_t* to)
{
    to[0] = static_cast<std::uint32_t>((redBlue & 0xFFFFFFFFu) >> dropAcross);
    to[1] = static_cast<std::uint32_t>((alphaGreen & 0xFFFFFFFFu) >> dropAcross);
    to[2] = static_cast<std::uint32_t>(redBlue >> (32 + dropAcross));
    to[3] = static_cast<std::uint32_t>(alphaGreen >> (32 + dropAcross));
}

} // namespace

AreaScaler::AreaScaler(int inWidth, int inHeight, int outWidth, int outHeight, RowOut out, Across across)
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
        for (std::int64_t i = first; i <= last; ++i)
            weights_.push_back(weightOf(std::max(i * outW, start) - start, std::min((i + 1) * outW, end) - start, in));
    }
    if (across == Across::Fastest)
        makeThreeTaps();
}

void AreaScaler::makeThreeTaps()
{
    constexpr int three = 3;
    if (inWidth_ < three || std::any_of(taps_.begin(), taps_.end(), [](const Taps& t) { return t.count > three; }))
        return;
    firstOfThree_.reserve(taps_.size());
    weightsByThree_.assign(taps_.size() * three, 0u);
    for (std::size_t j = 0; j < taps_.size(); ++j) {
        const Taps& taps = taps_[j];
        // Near the right edge the three start earlier, so that none reads past the row.
        const int first = std::min(taps.first, inWidth_ - three);
        firstOfThree_.push_back(first);
        for (int k = 0; k < taps.count; ++k)
            weightsByThree_[j * three + static_cast<std::size_t>(taps.first - first + k)] =
                weights_[static_cast<std::size_t>(taps.weight + k)];
    }
}

void AreaScaler::reduceAcross(const std::uint32_t* row)
{
    std::uint32_t* to = across_.data();
    for (const Taps& taps : taps_) {
        std::uint64_t alphaGreen = 0;
        std::uint64_t redBlue = 0;
        const std::uint32_t* weight = weights_.data() + taps.weight;
        const std::uint32_t* pixel = row + taps.first;
        for (int k = 0; k < taps.count; ++k) {
            alphaGreen += alphaGreenOf(pixel[k]) * weight[k];
            redBlue += redBlueOf(pixel[k]) * weight[k];
        }
        storeAcross(alphaGreen, redBlue, to);
        to += 4;
    }
}

void AreaScaler::reduceAcrossByThree(const std::uint32_t* row)
{
    std::uint32_t* to = across_.data();
    const std::uint32_t* weight = weightsByThree_.data();
#ifdef __SSE2__
    // The four channels at once in 16-bit lanes, the first two taps interleaved for one multiply-add: the same
    // integer sums (a weight is at most 2^14, a channel's sum below 2^22).
    const __m128i zero = _mm_setzero_si128();
    const auto pixel = [row](int at) { return _mm_cvtsi32_si128(static_cast<int>(row[at])); };
    for (const int first : firstOfThree_) {
        const __m128i firstTwo = _mm_unpacklo_epi8(_mm_unpacklo_epi8(pixel(first), pixel(first + 1)), zero);
        const __m128i third = _mm_unpacklo_epi16(_mm_unpacklo_epi8(pixel(first + 2), zero), zero);
        const __m128i sums =
            _mm_add_epi32(_mm_madd_epi16(firstTwo, _mm_set1_epi32(static_cast<int>(weight[0] | weight[1] << 16))),
                          _mm_madd_epi16(third, _mm_set1_epi32(static_cast<int>(weight[2]))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_srli_epi32(sums, dropAcross));
        to += 4;
        weight += 3;
    }
#else
    for (const int first : firstOfThree_) {
        const std::uint64_t p0 = row[first];
        const std::uint64_t p1 = row[first + 1];
        const std::uint64_t p2 = row[first + 2];
        const std::uint64_t alphaGreen =
            alphaGreenOf(p0) * weight[0] + alphaGreenOf(p1) * weight[1] + alphaGreenOf(p2) * weight[2];
        const std::uint64_t redBlue = redBlueOf(p0) * weight[0] + redBlueOf(p1) * weight[1] + redBlueOf(p2) * weight[2];
        storeAcross(alphaGreen, redBlue, to);
        to += 4;
        weight += 3;
    }
#endif
}

void AreaScaler::addDown(std::uint32_t weight)
{
    // At most 255 << 8 times weights that add up to 1 << 14: below 2^30.
    for (std::size_t k = 0; k < sum_.size(); ++k)
        sum_[k] += across_[k] * weight;
}

void AreaScaler::emitRow()
{
    constexpr int bits = weightBits + acrossBits;
    const auto channel = [](std::uint32_t sum) {
        return std::min<std::uint32_t>(255, (sum + (1u << (bits - 1))) >> bits);
    };
    int x = 0;
#ifdef __SSE2__
    // Four pixels at once, rounded and shifted; packing with saturation holds each channel to 255.
    const __m128i half = _mm_set1_epi32(1 << (bits - 1));
    const auto channels = [&](int at) {
        const __m128i sums = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sum_.data() + 4 * at));
        return _mm_srli_epi32(_mm_add_epi32(sums, half), bits);
    };
    for (; x + 4 <= outWidth_; x += 4) {
        const __m128i low = _mm_packs_epi32(channels(x), channels(x + 1));
        const __m128i high = _mm_packs_epi32(channels(x + 2), channels(x + 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(outRow_.data() + x), _mm_packus_epi16(low, high));
    }
#endif
    for (; x < outWidth_; ++x) {
        const std::uint32_t* s = sum_.data() + 4 * x;
        outRow_[static_cast<std::size_t>(x)] =
            channel(s[3]) << 24 | channel(s[2]) << 16 | channel(s[1]) << 8 | channel(s[0]);
    }
    out_(outRow_.data());
    std::fill(sum_.begin(), sum_.end(), 0u);
}

void AreaScaler::put(const std::uint32_t* row)
{
    if (firstOfThree_.empty())
        reduceAcross(row);
    else
        reduceAcrossByThree(row);
    addDown(false);
}

void AreaScaler::putTransparent() { addDown(true); }

void AreaScaler::addDown(bool empty)
{
    if (inRow_ >= inHeight_)
        throw std::logic_error("more rows than the scaler was made for");
    // Input row r covers [r * outHeight, (r + 1) * outHeight); output row i covers [i * inHeight, (i + 1) *
    // inHeight). A row is split between at most two output rows, as the output is never taller than the input.
    const std::int64_t start = inRow_ * outHeight_;
    const std::int64_t end = start + outHeight_;
    const std::int64_t outStart = outRowIndex_ * inHeight_;
    const std::int64_t outEnd = outStart + inHeight_;
    if (!empty)
        addDown(weightOf(start - outStart, std::min(end, outEnd) - outStart, inHeight_));
    if (end >= outEnd) {
        emitRow();
        ++outRowIndex_;
        if (end > outEnd && !empty)
            addDown(weightOf(0, end - outEnd, inHeight_));
    }
    ++inRow_;
}

} // namespace platform
