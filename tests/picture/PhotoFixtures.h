#pragma once

#include "platform/picture/PictureFit.h"
#include "platform/painting/ScreenPicture.h"
#include "tools/writer/PhotoWriter.h"
#include "tests/support/TempFolder.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace picture_testing {

// A smooth pattern that lossy encoders keep within a few levels: red across,
// green down, blue from both.
std::uint32_t smoothPixel(int x, int y, int width, int height);
platform::PhotoPixelSource smoothPattern(int width, int height);
// Opaque noise, which no encoder shrinks much: large files from small pictures.
std::uint32_t noisePixel(int x, int y);

// Pixels top row first as premultiplied 0xAARRGGBB, the way a screen picture
// holds them.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> values;

    std::uint32_t at(int x, int y) const { return values[static_cast<std::size_t>(y * width + x)]; }
};

Pixels pixelsOf(const QImage& image);
Pixels pixelsOf(int width, int height, const std::function<std::uint32_t(int x, int y)>& pixel);
// The part at (x, y) of the given size.
Pixels partOf(const Pixels& pixels, int x, int y, int width, int height);

// The largest difference of one channel (alpha included) between two
// equally sized pictures; INT_MAX when the sizes differ.
int largestDifference(const Pixels& a, const Pixels& b);

// Pixels of any premultiplied value (no colour channel above its alpha), drawn from `random`.
std::function<std::uint32_t(int x, int y)> anyPremultiplied(std::mt19937& random);

// A picture passed row by row through a streaming scaler (AreaScaler, BilinearScaler) to width x height.
template <typename Scaler> Pixels scaledBy(const Pixels& in, int width, int height)
{
    Pixels out{width, height, {}};
    Scaler scaler(in.width, in.height, width, height,
                  [&](const std::uint32_t* row) { out.values.insert(out.values.end(), row, row + width); });
    for (int y = 0; y < in.height; ++y)
        scaler.put(in.values.data() + static_cast<std::ptrdiff_t>(y) * in.width);
    return out;
}

// The area average of a picture at a smaller size, worked out pixel by pixel
// in double precision: each output pixel the mean of the input area it
// covers, parts of pixels weighed by the part covered.
Pixels areaAverage(const Pixels& source, int width, int height);

// Photo files written to a temporary folder under a name of their kind.
class PhotoFolder {
public:
    platform::ScreenPicture load(const std::string& name, const std::string& bytes, QSize screen,
                                 platform::PictureFit fit = platform::PictureFit::Unscaled) const;
    // The message a load fails with, or "loaded".
    std::string messageOf(const std::string& name, const std::string& bytes, QSize screen = {640, 480},
                          platform::PictureFit fit = platform::PictureFit::Unscaled) const;
    const testing_support::TempFolder& folder() const { return folder_; }

private:
    testing_support::TempFolder folder_;
};

} // namespace picture_testing
