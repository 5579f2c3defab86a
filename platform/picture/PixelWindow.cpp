/*
 * Works out which part of a centred picture lies on the screen, solving width and height
 * separately with the same one-dimensional rule.
 */
#include "platform/picture/PixelWindow.h"

#include <algorithm>

namespace platform {
namespace {

struct Span {
    int first;
    int length;
};

Span visibleSpan(int picture, int screen)
{
    // 64-bit: a picture of INT_MAX on a negative-sized screen must not overflow.
    const std::int64_t offset = (std::int64_t{screen} - picture) / 2;
    // A negative offset cuts the picture's start: 101 pixels on a screen of 50 give offset -25,
    // first 25 and end 75, so 25 pixels are lost before and 26 after.
    const std::int64_t first = std::max<std::int64_t>(0, -offset);
    const std::int64_t end = std::min<std::int64_t>(picture, std::int64_t{screen} - offset);
    return {static_cast<int>(first), static_cast<int>(std::max<std::int64_t>(0, end - first))};
}

} // namespace

PixelRect visiblePart(int pictureWidth, int pictureHeight, int screenWidth, int screenHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return {};
    const Span across = visibleSpan(pictureWidth, screenWidth);
    const Span down = visibleSpan(pictureHeight, screenHeight);
    if (across.length == 0 || down.length == 0)
        return {};
    return {across.first, down.first, across.length, down.length};
}

} // namespace platform
