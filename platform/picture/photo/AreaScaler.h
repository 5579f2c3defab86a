#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// Scales premultiplied ARGB rows down by area averaging (parts of pixels weighed by the part covered), so nothing
// aliases whatever the factor. Rows go in one by one and each output row is handed on when complete, so neither
// image is ever held whole. Fixed point: an output pixel's weights sum to exactly 1 in units of 2^-14.
class AreaScaler {
public:
    using RowOut = std::function<void(const std::uint32_t* row)>;
    // Under 2 to 1 across, an output pixel covers at most three input pixels: a loop of three taps each, unrolled,
    // with zero weights where it covers fewer; the same sums as the general loop.
    enum class Across { Fastest, General };

    // Output sides no larger than the input's, all at least 1.
    AreaScaler(int inWidth, int inHeight, int outWidth, int outHeight, RowOut out, Across across = Across::Fastest);

    // The next input row: inWidth pixels.
    void put(const std::uint32_t* row);
    // The next input row, all transparent: costs nothing across.
    void putTransparent();

private:
    struct Taps {
        int first;  // the first input pixel an output pixel covers
        int count;  // how many it covers
        int weight; // where its weights start in weights_
    };

    void reduceAcross(const std::uint32_t* row);
    void reduceAcrossByThree(const std::uint32_t* row);
    // Lays the taps out three to a pixel, where none covers more.
    void makeThreeTaps();
    // Adds the reduced row to the output rows it covers; an empty one adds nothing, but may still complete a row.
    void addDown(bool empty);
    void addDown(std::uint32_t weight);
    void emitRow();

    int inWidth_;
    int inHeight_;
    int outWidth_;
    int outHeight_;
    RowOut out_;
    std::vector<Taps> taps_;
    std::vector<std::uint32_t> weights_;
    std::vector<int> firstOfThree_;             // per output pixel, empty where taps_ are used
    std::vector<std::uint32_t> weightsByThree_; // three per output pixel
    // The input row reduced across, B, G, R, A of each pixel in units of 2^-8.
    std::vector<std::uint32_t> across_;
    std::vector<std::uint32_t> sum_; // the output row being summed, in units of 2^-22
    std::vector<std::uint32_t> outRow_;
    std::int64_t inRow_ = 0;
    std::int64_t outRowIndex_ = 0;
};

} // namespace platform
