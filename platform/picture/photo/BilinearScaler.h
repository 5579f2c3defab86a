#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// Scales premultiplied ARGB rows up by bilinear interpolation between pixel centres, so a small picture blown up
// shows smooth ramps, never blocks. Pixels beyond the edges repeat the edge, so the corners keep their values. Rows go
// in one by one and every output row is handed on as soon as the two input rows it lies between are in: only two
// input rows are held. Fixed point: weights in units of 2^-8.
class BilinearScaler {
public:
    using RowOut = std::function<void(const std::uint32_t* row)>;

    // Output sides no smaller than the input's, all at least 1.
    BilinearScaler(int inWidth, int inHeight, int outWidth, int outHeight, RowOut out);

    // The next input row: inWidth pixels.
    void put(const std::uint32_t* row);
    // The next input row, all transparent.
    void putTransparent();

private:
    // Where an output pixel lies between two input pixels: `first` and the one after, with the weight of that one.
    struct Tap {
        int first;
        std::uint32_t weight;
    };

    static std::vector<Tap> tapsFor(int in, int out);
    void nextRow();
    void emitReadyRows();

    int inWidth_;
    int inHeight_;
    int outWidth_;
    RowOut out_;
    std::vector<Tap> across_;
    std::vector<Tap> down_;
    // The last two input rows spread across: A, R, G, B of each output pixel in units of 2^-8.
    std::vector<std::uint32_t> upper_;
    std::vector<std::uint32_t> lower_;
    std::vector<std::uint32_t> outRow_;
    int inRow_ = 0;
    std::size_t outRowIndex_ = 0;
};

} // namespace platform
