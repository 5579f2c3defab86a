#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class QSocketNotifier;
struct xcb_connection_t;

// Keeps the saver's windows above any window that raises itself over them (they bypass the window manager,
// so nobody else does); the program's own boxes stay above. Watched on an X connection of its own, so
// that Qt's sees none of the other windows' stacking events.
class StayOnTop : public QObject {
    Q_OBJECT

public:
    // windows: the saver's window and its covers, already shown.
    explicit StayOnTop(std::vector<QWidget*> windows, QObject* parent = nullptr);
    ~StayOnTop() override;

    // Restacks at once if another program's window stands above one of ours.
    void check();

private:
    void readEvents();
    // Reads and drops the events that came (only those already read in with
    // replies, when queuedOnly); true when there were any.
    bool dropEvents(bool queuedOnly);
    void scheduleCheck();
    bool foreignWindowAbove(std::uint32_t root);

    std::vector<QPointer<QWidget>> windows_;
    std::vector<std::uint32_t> roots_;
    xcb_connection_t* connection_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer pending_;
    QElapsedTimer sinceCheck_;
};
