#include "platform/picture/metafile/WmfBudget.h"

#include "platform/picture/PictureFailure.h"

#include <cmath>

namespace platform {
namespace {

// The drawing a metafile may do: its device covered 256 times over, and a
// fixed allowance besides, so that a small device still draws a normal
// picture's worth of records. Each record, point and character costs as
// much as a few pixels of area, for the work Qt does on it whatever its size.
constexpr std::int64_t coversOfTheDevice = 256;
constexpr std::int64_t fixedWork = std::int64_t{1} << 26;
constexpr std::int64_t workPerRecord = 64;
constexpr std::int64_t workPerItem = 16;

[[noreturn]] void fail() { failInvalid(PictureKind::Metafile); }

} // namespace

WmfBudget::WmfBudget(const QRectF& device)
    : device_(device),
      workLeft_(fixedWork + coversOfTheDevice * static_cast<std::int64_t>(device.width() * device.height()))
{}

void WmfBudget::saveState(std::size_t depthBefore) const
{
    if (depthBefore >= largestSavedDepth)
        fail();
}

void WmfBudget::createObject(std::size_t tableSize) const
{
    if (tableSize >= largestObjectTable)
        fail();
}

void WmfBudget::decodeBitmap(std::int64_t width, std::int64_t height)
{
    const std::int64_t pixels = width * height;
    if (pixels > largestBitmapPixels || pixels > bitmapPixelsLeft_)
        fail();
    bitmapPixelsLeft_ -= pixels;
}

void WmfBudget::check(const QRectF& deviceBounds) const
{
    const bool finite = std::isfinite(deviceBounds.left()) && std::isfinite(deviceBounds.right()) &&
                        std::isfinite(deviceBounds.top()) && std::isfinite(deviceBounds.bottom());
    const QRectF reach =
        device_.adjusted(-farthestCoordinate, -farthestCoordinate, farthestCoordinate, farthestCoordinate);
    if (!finite || deviceBounds.left() < reach.left() || deviceBounds.right() > reach.right() ||
        deviceBounds.top() < reach.top() || deviceBounds.bottom() > reach.bottom())
        fail();
}

void WmfBudget::draw(const QRectF& deviceBounds, std::int64_t items)
{
    check(deviceBounds);
    const QRectF shown = deviceBounds.intersected(device_);
    const auto area = static_cast<std::int64_t>(std::ceil(shown.width()) * std::ceil(shown.height()));
    workLeft_ -= workPerRecord + workPerItem * items + area;
    if (workLeft_ < 0)
        fail();
}

} // namespace platform
