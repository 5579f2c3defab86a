#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace testing_support {

template <class Window> struct ModalPoll {
    std::shared_ptr<const std::function<void(Window&)>> action;
    int remaining;

    void operator()() const
    {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible()) {
            if (remaining > 1)
                QTimer::singleShot(10, ModalPoll{action, remaining - 1});
            else
                ADD_FAILURE() << "no modal " << Window::staticMetaObject.className() << " came up";
            return;
        }
        (*action)(*window);
        if (window->isVisible())
            window->close();
    }
};

// Runs an action on the next modal window of the given kind once its own
// message loop is running (the code under test is blocked in it). When the
// action leaves the window open, the window is closed, so a failing test
// cannot hang in the loop.
template <class Window> void onNextModal(std::function<void(Window&)> action, int attempts = 500)
{
    QTimer::singleShot(
        0, ModalPoll<Window>{std::make_shared<const std::function<void(Window&)>>(std::move(action)), attempts});
}

} // namespace testing_support
