#include "platform/painting/WmfBudget.h"

#include "platform/picture/PictureFailure.h"

#include <cmath>

namespace platform {
namespace {

[[noreturn]] void fail() { failInvalid(PictureKind::Metafile); }

} // namespace

WmfBudget::WmfBudget(const QRectF& device)
    : device_(device),
      workLeft_(metafileFixedWork + metafileDeviceCovers * static_cast<std::int64_t>(device.width() * device.height()))
{}

void WmfBudget::saveState(std::size_t depthBefore) const
{
    if (depthBefore >= largestMetafileSavedDepth)
        fail();
}

void WmfBudget::createObject(std::size_t tableSize) const
{
    if (tableSize >= largestMetafileObjectTable)
        fail();
}

void WmfBudget::decodeBitmap(std::int64_t width, std::int64_t height)
{
    const std::int64_t pixels = width * height;
    if (pixels > largestMetafileBitmapPixels || pixels > bitmapPixelsLeft_)
        fail();
    bitmapPixelsLeft_ -= pixels;
}

void WmfBudget::check(const QRectF& deviceBounds) const
{
    const bool finite = std::isfinite(deviceBounds.left()) && std::isfinite(deviceBounds.right()) &&
                        std::isfinite(deviceBounds.top()) && std::isfinite(deviceBounds.bottom());
    const QRectF reach = device_.adjusted(-farthestMetafileCoordinate, -farthestMetafileCoordinate,
                                          farthestMetafileCoordinate, farthestMetafileCoordinate);
    if (!finite || deviceBounds.left() < reach.left() || deviceBounds.right() > reach.right() ||
        deviceBounds.top() < reach.top() || deviceBounds.bottom() > reach.bottom())
        fail();
}

void WmfBudget::draw(const QRectF& deviceBounds, std::int64_t items)
{
    check(deviceBounds);
    const QRectF shown = deviceBounds.intersected(device_);
    const auto area = static_cast<std::int64_t>(std::ceil(shown.width()) * std::ceil(shown.height()));
    workLeft_ -= metafileWorkPerRecord + metafileWorkPerItem * items + area;
    if (workLeft_ < 0)
        fail();
}

} // namespace platform
