#pragma once

#include "platform/base/Limits.h"

#include <QRectF>

#include <cstddef>
#include <cstdint>

namespace platform {

// What playing one metafile may cost (saved-state depth, objects kept, bitmap pixels, drawing on the device and
// distance from it); past a cap in Limits.h it is not valid, so a small file never costs far more than it shows.
class WmfBudget {
public:
    // The device that the drawing lands on, in device pixels.
    explicit WmfBudget(const QRectF& device);

    void saveState(std::size_t depthBefore) const;
    void createObject(std::size_t tableSize) const;
    void decodeBitmap(std::int64_t width, std::int64_t height);

    // Checks a drawing's bounds on the device (after the window mapping and with the pen's width) and charges its
    // work: the part of its area the device holds, and `items` (points, characters) at a fixed rate each.
    void draw(const QRectF& deviceBounds, std::int64_t items = 0);
    // Checks geometry that draws nothing itself (a clip rectangle).
    void check(const QRectF& deviceBounds) const;

private:
    QRectF device_;
    std::int64_t workLeft_;
    std::int64_t bitmapPixelsLeft_ = largestMetafileBitmapPixelsInAll;
};

} // namespace platform
