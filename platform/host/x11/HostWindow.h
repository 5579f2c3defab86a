#pragma once

#include "platform/host/ScreenTakeover.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QSize>
#include <QWindow>

#include <cstdint>
#include <memory>

// The foreign X window a saver draws in (a screen-saver daemon's, a preview's, or the root window): its size, and
// word when it changes or goes away. Qt does not follow foreign windows, so the X events are watched here.
class HostWindow : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    using Missing = platform::ScreenTakeover::HostMissing;

    // Throws Missing when there is no such window on the display.
    explicit HostWindow(std::uint32_t id, QObject* parent = nullptr);
    ~HostWindow() override;

    std::uint32_t id() const { return id_; }
    bool isRoot() const { return isRoot_; }
    QSize size() const { return size_; }
    // The window as a parent for Qt's windows.
    QWindow* window() const { return window_.get(); }

    // The X window id of the screen's root window.
    static std::uint32_t rootWindowId();

signals:
    void resized(QSize size);
    void gone();

protected:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::uint32_t id_;
    bool isRoot_ = false;
    QSize size_;
    std::unique_ptr<QWindow> window_;
};
