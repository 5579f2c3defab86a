#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <vector>

class QWidget;
class QWindow;

namespace platform {

// Keeps windows' first frame off the screen until it is worth seeing: while held, Qt paints none of the windows
// given to it (their exposures wait), so the display goes on showing what lay there. Let go by release(), by a
// modal box showing (it stands on the frame as ever), or once `bound` has passed since it was made; the windows
// are then painted as they are, and `released` is told.
class FirstFrameHold : public QObject {
    Q_OBJECT

public:
    explicit FirstFrameHold(std::chrono::milliseconds bound, std::function<void()> released = {});
    ~FirstFrameHold() override;

    // The window's exposures wait while the hold holds; given after the release, it is painted as ever.
    void holdExposures(QWidget& window);
    bool held() const { return held_; }
    // Lets go; nothing once let go. The kept exposures come from the event loop, never from inside the caller
    // (which may be unwinding from a failure).
    void release();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool holds(const QObject* window) const;
    void exposeKept();

    bool held_ = true;
    QTimer bound_;
    std::function<void()> released_;
    std::vector<QPointer<QWidget>> windows_;
    std::vector<QPointer<QWindow>> exposed_;
};

} // namespace platform
