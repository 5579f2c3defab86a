/*
 * Works out which stored pixels to decode, at what size, and which shown pixels they cover. Screen
 * and visible part are measured in the picture as turned for viewing, while source and output size
 * stay in stored axes, so planPhoto swaps the sides on the way in and maps back on the way out. A
 * fitted plan covers the whole picture; an unscaled one has equal source and output sizes.
 */
#include "platform/picture/photo/PhotoPlan.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace platform {
namespace {

// The shorter side scaled as the longer one is, rounded, at least 1 pixel.
int scaledSide(std::int64_t side, std::int64_t limit, std::int64_t otherSide)
{
    // Adding otherSide to the doubled product rounds halves up: side 335, limit 100, otherSide
    // 1000 gives (67000 + 1000) / 2000 = 34. A side of 1 against 5000 would give 0 and is raised
    // to 1.
    return static_cast<int>(std::max<std::int64_t>(1, (side * limit * 2 + otherSide) / (otherSide * 2)));
}

// The part of the stored picture that a part of the turned one shows.
PixelRect storedPart(Orientation orientation, int storedWidth, int storedHeight, const PixelRect& shown)
{
    // For TurnRight with 400 × 300 stored, shown {10, 20, 50, 60} comes from {20, 300 - 10 - 50 =
    // 240, 60, 50}. These cases must stay the inverse of turnOf in PhotoSink.cpp.
    const PixelRect& v = shown;
    switch (orientation) {
    case Orientation::Normal: break;
    case Orientation::MirrorAcross: return {storedWidth - v.x - v.width, v.y, v.width, v.height};
    case Orientation::Turn180: return {storedWidth - v.x - v.width, storedHeight - v.y - v.height, v.width, v.height};
    case Orientation::MirrorDown: return {v.x, storedHeight - v.y - v.height, v.width, v.height};
    case Orientation::Transpose: return {v.y, v.x, v.height, v.width};
    case Orientation::TurnRight: return {v.y, storedHeight - v.x - v.width, v.height, v.width};
    case Orientation::Transverse:
        return {storedWidth - v.y - v.height, storedHeight - v.x - v.width, v.height, v.width};
    case Orientation::TurnLeft: return {storedWidth - v.y - v.height, v.x, v.height, v.width};
    }
    return v;
}

} // namespace

// Relies on the enum keeping its numbers: Transpose to TurnLeft are 5 to 8.
bool swapsSides(Orientation orientation) { return static_cast<int>(orientation) >= 5; }

PixelRect fittedSize(int width, int height, int screenWidth, int screenHeight)
{
    if (width <= screenWidth && height <= screenHeight)
        return {0, 0, width, height};
    // Width-limited when the picture is wider than the screen in proportion.
    if (std::int64_t{width} * screenHeight >= std::int64_t{height} * screenWidth)
        return {0, 0, screenWidth, scaledSide(height, screenWidth, width)};
    return {0, 0, scaledSide(width, screenHeight, height), screenHeight};
}

PhotoPlan planPhoto(const PhotoShape& shape, int screenWidth, int screenHeight, PictureFit fit)
{
    PhotoPlan plan;
    plan.orientation = shape.orientation;
    int shownWidth = shape.width;
    int shownHeight = shape.height;
    if (swapsSides(shape.orientation))
        std::swap(shownWidth, shownHeight);
    // A picture that already fits, or a screen side of 0 or less, takes the unscaled path below
    // even when fitting is asked for.
    if (fit == PictureFit::FitToScreen && screenWidth > 0 && screenHeight > 0 &&
        (shownWidth > screenWidth || shownHeight > screenHeight)) {
        const PixelRect fitted = fittedSize(shownWidth, shownHeight, screenWidth, screenHeight);
        plan.pictureWidth = fitted.width;
        plan.pictureHeight = fitted.height;
        plan.visible = fitted;
        plan.source = {0, 0, shape.width, shape.height};
        // Back to stored axes: 4000 × 3000 stored with TurnRight on a 1500 × 1000 screen is shown
        // at 750 × 1000, so it is decoded to 1000 × 750.
        plan.outWidth = swapsSides(shape.orientation) ? fitted.height : fitted.width;
        plan.outHeight = swapsSides(shape.orientation) ? fitted.width : fitted.height;
        return plan;
    }
    plan.pictureWidth = shownWidth;
    plan.pictureHeight = shownHeight;
    plan.visible = visiblePart(shownWidth, shownHeight, screenWidth, screenHeight);
    // An empty visible part gives an empty source, on which a reader's decode can return at once.
    plan.source =
        plan.visible.isEmpty() ? PixelRect{} : storedPart(shape.orientation, shape.width, shape.height, plan.visible);
    plan.outWidth = plan.source.width;
    plan.outHeight = plan.source.height;
    return plan;
}

} // namespace platform
