#pragma once

#include <QObject>

class QWidget;

namespace platform {

// Gives a control without a click of its own (a label) the old click: the left
// button goes down and comes up over it. Lives as a child of the control.
class ClickWatcher : public QObject {
    Q_OBJECT

public:
    explicit ClickWatcher(QWidget* control);

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* control_;
    bool pressed_ = false;
};

} // namespace platform
