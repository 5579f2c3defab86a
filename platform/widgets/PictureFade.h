#pragma once

#include <QImage>
#include <QObject>
#include <QRect>
#include <QTimer>

#include <chrono>
#include <functional>

class QPainter;

namespace platform {

// One cross-fade of a control's area from the frame shown before to the frame that follows, paced by a frame
// timer that runs only while the fade does. Progress comes from a monotonic clock, so a late frame skips ahead
// instead of slowing the fade down.
class PictureFade : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<std::chrono::milliseconds()>;

    explicit PictureFade(QObject* parent = nullptr);

    // 0 (no fade: the new picture cuts in) or the fade's length.
    void setDuration(std::chrono::milliseconds duration) { duration_ = duration; }
    std::chrono::milliseconds duration() const { return duration_; }
    // The time the fade's progress is read from (steady_clock's by default).
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // Fades `area` from `from` to `to` (both of its size, opaque); a fade running is replaced.
    void start(QRect area, QImage from, QImage to);
    // Ends the fade where it is; the area keeps whatever is drawn next.
    void stop();
    bool running() const { return !area_.isEmpty(); }
    bool ticking() const { return frames_.isActive(); }
    QRect area() const { return area_; }
    // 0 at the start, 1 once the duration has passed.
    double progress() const;
    // Draws the blend at the present progress in `target` (a part of the area).
    void paint(QPainter& painter, QRect target) const;

signals:
    // The area to draw again: at each frame, and once at the end (then no longer running).
    void frame(QRect area);

private:
    void nextFrame();

    std::chrono::milliseconds duration_{0};
    Clock clock_;
    std::chrono::milliseconds start_{0};
    QRect area_;
    QImage from_;
    QImage to_;
    QTimer frames_;
};

} // namespace platform
