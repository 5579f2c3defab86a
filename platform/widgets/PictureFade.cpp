/*
 * Holds two frames of one area and mixes them by the time passed since start(). The timer only
 * drives nextFrame(), whose signal asks for a repaint; paint() reads the clock afresh for the
 * strength of the blend. A non-empty area_ is what marks a fade as running, so stop() clears it
 * with the images.
 */
#include "platform/widgets/PictureFade.h"

#include <QPainter>

#include <algorithm>

namespace platform {

namespace {

// About 60 frames a second.
constexpr int frameInterval = 16;

std::chrono::milliseconds steadyNow()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

} // namespace

PictureFade::PictureFade(QObject* parent) : QObject(parent), clock_(steadyNow)
{
    frames_.setTimerType(Qt::PreciseTimer);
    frames_.setInterval(frameInterval);
    connect(&frames_, &QTimer::timeout, this, &PictureFade::nextFrame);
}

void PictureFade::start(QRect area, QImage from, QImage to)
{
    area_ = area;
    from_ = std::move(from);
    to_ = std::move(to);
    start_ = clock_();
    frames_.start();
}

void PictureFade::stop()
{
    frames_.stop();
    area_ = QRect();
    from_ = QImage();
    to_ = QImage();
}

double PictureFade::progress() const
{
    if (duration_.count() <= 0)
        return 1.0;
    const auto elapsed = clock_() - start_;
    // 100 ms into a fade of 400 ms gives 0.25; a clock reading before start_ gives 0.
    return std::clamp(static_cast<double>(elapsed.count()) / static_cast<double>(duration_.count()), 0.0, 1.0);
}

void PictureFade::paint(QPainter& painter, QRect target) const
{
    const QRect part = target.intersected(area_);
    if (part.isEmpty())
        return;
    const QRect source = part.translated(-area_.topLeft());
    // Both frames are opaque RGB32: a copy and one blend at a constant opacity, Qt's fast paths.
    painter.drawImage(part.topLeft(), from_, source);
    painter.save();
    painter.setOpacity(progress());
    painter.drawImage(part.topLeft(), to_, source);
    painter.restore();
}

void PictureFade::nextFrame()
{
    // Copied because stop() empties area_, while the last signal must still name the area to
    // redraw.
    const QRect area = area_;
    if (progress() >= 1.0)
        stop();
    emit frame(area);
}

} // namespace platform
