#pragma once

#include "platform/widgets/ErrorReporter.h"

#include <exception>
#include <string>
#include <string_view>

namespace platform {

// The system's error box: stop icon, one OK button, the message followed by ".", the application title as
// caption. Modal to the whole application, above its windows and with the keyboard (see BoxOnTop).
class ErrorBox : public ErrorReporter {
public:
    explicit ErrorBox(std::string caption) : caption_(std::move(caption)) {}
    void report(const std::string& message) override;

private:
    std::string caption_;
};

// The box for a failure while a window is being made: "Application Error".
void showApplicationError(const std::string& text);

// The text an error shows in the box (without the closing full stop): its own, but "Out of memory" for a failed
// allocation, as the system says it, rather than the C++ library's "std::bad_alloc".
std::string errorMessage(const std::exception& error);

// Its text: "Exception <kind> in\nmodule <module> at <address>.\n<message>.\n".
std::string applicationErrorText(const std::exception& error, std::string_view module);

} // namespace platform
