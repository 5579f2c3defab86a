#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// Scales rows of premultiplied ARGB down by area averaging: each output pixel
// is the mean of the input area it covers, parts of pixels weighed by the
// part covered, so nothing aliases whatever the factor. Takes the input rows
// one after another and hands on each output row as soon as it is complete,
// so neither the input nor the output is ever held whole.
class AreaScaler {
public:
    using RowOut = std::function<void(const std::uint32_t* row)>;

    // Output sides no larger than the input's, all at least 1.
    AreaScaler(int inWidth, int inHeight, int outWidth, int outHeight, RowOut out);

    // The next input row: inWidth pixels.
    void put(const std::uint32_t* row);

private:
    struct Taps {
        int first;  // the first input pixel an output pixel covers
        int count;  // how many it covers
        int weight; // where its weights start in weights_
    };

    void reduceAcross(const std::uint32_t* row);
    void addDown(float weight);
    void emitRow();

    int inWidth_;
    int inHeight_;
    int outWidth_;
    int outHeight_;
    RowOut out_;
    std::vector<Taps> taps_;
    std::vector<float> weights_;
    std::vector<float> across_; // the input row reduced across, four channels a pixel
    std::vector<float> sum_;    // the output row being summed
    std::vector<std::uint32_t> outRow_;
    std::int64_t inRow_ = 0;
    std::int64_t outRowIndex_ = 0;
};

} // namespace platform
