#pragma once

#include "platform/widgets/Application.h"

#include <exception>
#include <utility>

namespace platform {

// Runs one event handler the way the platform does: an exception ends the
// handler and is reported in the error box; then the program goes on.
template <class Body> void runHandler(Body&& body)
{
    try {
        std::forward<Body>(body)();
    } catch (const std::exception& error) {
        Application::current().reportError(error);
    }
}

// A slot for connect() that runs form->method() as a handler.
template <class Form> auto handler(Form* form, void (Form::*method)())
{
    return [form, method] { runHandler([&] { (form->*method)(); }); };
}

} // namespace platform
