/*
 * Works out which stored pixels of a photo to decode, and at what size, for a screen and a fit.
 * planPhoto first swaps the sides if the orientation does, then chooses the fitted, the filled or
 * the unscaled plan in the turned picture's coordinates. The visible part is then mapped back to
 * stored coordinates, because decoding comes before turning. Scaling is in 64-bit integers,
 * rounded to nearest.
 */
#include "platform/picture/photo/PhotoPlan.h"

#include "platform/base/Limits.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace platform {
namespace {

// The shorter side scaled as the longer one is, rounded, at least 1 pixel.
int scaledSide(std::int64_t side, std::int64_t limit, std::int64_t otherSide)
{
    // Doubling both terms rounds without fractions: side 667, limit 100 and otherSide 1000 give
    // (133400 + 1000) / 2000 = 67. A 1 by 5000 picture scaled to 1000 high would get width 0 but
    // for the max.
    return static_cast<int>(std::max<std::int64_t>(1, (side * limit * 2 + otherSide) / (otherSide * 2)));
}

// A span of the shown picture at its filled size mapped back onto the unscaled one, both ends rounded.
struct Span {
    int first;
    int length;
};

Span unscaledSpan(std::int64_t first, std::int64_t length, std::int64_t scaled, std::int64_t unscaled)
{
    const auto back = [&](std::int64_t at) {
        return std::clamp<std::int64_t>((at * unscaled * 2 + scaled) / (scaled * 2), 0, unscaled);
    };
    // Keeping the start below unscaled leaves room for the one pixel the length is raised to. With
    // 100 pixels filled to 1000, the span 996 to 1000 maps to 100 and 100, and becomes first 99,
    // length 1.
    const std::int64_t from = std::min(back(first), unscaled - 1);
    return {static_cast<int>(from), static_cast<int>(std::max<std::int64_t>(1, back(first + length) - from))};
}

// The part of the stored picture that a part of the turned one shows.
PixelRect storedPart(Orientation orientation, int storedWidth, int storedHeight, const PixelRect& shown)
{
    const PixelRect& v = shown;
    switch (orientation) {
    case Orientation::Normal: break;
    case Orientation::MirrorAcross: return {storedWidth - v.x - v.width, v.y, v.width, v.height};
    case Orientation::Turn180: return {storedWidth - v.x - v.width, storedHeight - v.y - v.height, v.width, v.height};
    case Orientation::MirrorDown: return {v.x, storedHeight - v.y - v.height, v.width, v.height};
    case Orientation::Transpose: return {v.y, v.x, v.height, v.width};
    // For a stored 400 by 300, the shown {0, 0, 100, 50} comes from {0, 200, 50, 100}: the shown
    // top left is the stored bottom left.
    case Orientation::TurnRight: return {v.y, storedHeight - v.x - v.width, v.height, v.width};
    case Orientation::Transverse:
        return {storedWidth - v.y - v.height, storedHeight - v.x - v.width, v.height, v.width};
    case Orientation::TurnLeft: return {storedWidth - v.y - v.height, v.x, v.height, v.width};
    }
    return v;
}

} // namespace

// Relies on the enum's order: the four values from Transpose on are those that swap.
bool swapsSides(Orientation orientation) { return static_cast<int>(orientation) >= 5; }

PixelRect fittedSize(int width, int height, int screenWidth, int screenHeight)
{
    if (width <= screenWidth && height <= screenHeight)
        return {0, 0, width, height};
    // Width-limited when the picture is wider than the screen in proportion.
    if (std::int64_t{width} * screenHeight >= std::int64_t{height} * screenWidth)
        return {0, 0, screenWidth, scaledSide(height, screenWidth, width)};
    // 4000 by 3000 on 1920 by 1080 comes here, as 4000 * 1080 is less than 3000 * 1920, and gives
    // 1440 by 1080.
    return {0, 0, scaledSide(width, screenHeight, height), screenHeight};
}

PixelRect filledSize(int width, int height, int screenWidth, int screenHeight)
{
    // Rounded; never below the screen's side, as the picture is at least as long in proportion.
    const auto held = [](std::int64_t side, std::int64_t limit, std::int64_t otherSide) {
        // The cap is applied before the cast, so a very long, thin picture cannot overflow int.
        return static_cast<int>(
            std::min<std::int64_t>((side * limit * 2 + otherSide) / (otherSide * 2), largestFilledSide));
    };
    // Height-limited when the picture is wider than the screen in proportion.
    if (std::int64_t{width} * screenHeight >= std::int64_t{height} * screenWidth)
        return {0, 0, held(width, screenHeight, height), screenHeight};
    return {0, 0, screenWidth, held(height, screenWidth, width)};
}

PhotoPlan planPhoto(const PhotoShape& shape, int screenWidth, int screenHeight, PictureFit fit)
{
    PhotoPlan plan;
    plan.orientation = shape.orientation;
    int shownWidth = shape.width;
    int shownHeight = shape.height;
    if (swapsSides(shape.orientation))
        std::swap(shownWidth, shownHeight);
    // A picture that already fits, or a screen without a size, falls through to the unscaled plan.
    if (fit == PictureFit::FitToScreen && screenWidth > 0 && screenHeight > 0 &&
        (shownWidth > screenWidth || shownHeight > screenHeight)) {
        const PixelRect fitted = fittedSize(shownWidth, shownHeight, screenWidth, screenHeight);
        plan.pictureWidth = fitted.width;
        plan.pictureHeight = fitted.height;
        plan.visible = fitted;
        plan.source = {0, 0, shape.width, shape.height};
        // The output is not turned yet, so the sides go back to stored order: 4000 by 3000 with
        // TurnRight, fitted to 1080 by 1920, shows as 1080 by 1440 and is decoded to 1440 by 1080.
        plan.outWidth = swapsSides(shape.orientation) ? fitted.height : fitted.width;
        plan.outHeight = swapsSides(shape.orientation) ? fitted.width : fitted.height;
        return plan;
    }
    // The sides are checked because the scaling divides by them.
    if (fit == PictureFit::FillScreen && screenWidth > 0 && screenHeight > 0 && shownWidth > 0 && shownHeight > 0) {
        const PixelRect filled = filledSize(shownWidth, shownHeight, screenWidth, screenHeight);
        plan.pictureWidth = filled.width;
        plan.pictureHeight = filled.height;
        plan.visible = visiblePart(filled.width, filled.height, screenWidth, screenHeight);
        // Each axis is mapped in the turned picture first; storedPart then undoes the turn.
        const Span across = unscaledSpan(plan.visible.x, plan.visible.width, filled.width, shownWidth);
        const Span down = unscaledSpan(plan.visible.y, plan.visible.height, filled.height, shownHeight);
        plan.source = storedPart(shape.orientation, shape.width, shape.height,
                                 {across.first, down.first, across.length, down.length});
        plan.outWidth = swapsSides(shape.orientation) ? plan.visible.height : plan.visible.width;
        plan.outHeight = swapsSides(shape.orientation) ? plan.visible.width : plan.visible.height;
        return plan;
    }
    plan.pictureWidth = shownWidth;
    plan.pictureHeight = shownHeight;
    plan.visible = visiblePart(shownWidth, shownHeight, screenWidth, screenHeight);
    plan.source =
        plan.visible.isEmpty() ? PixelRect{} : storedPart(shape.orientation, shape.width, shape.height, plan.visible);
    // storedPart has already swapped the sides where needed, and equal sizes make scales() false.
    plan.outWidth = plan.source.width;
    plan.outHeight = plan.source.height;
    return plan;
}

} // namespace platform
