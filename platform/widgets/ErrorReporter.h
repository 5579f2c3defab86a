#pragma once

#include <string>

namespace platform {

// Where the platform reports an error that reached a handler's end. The program
// shows the error box; tests put a recorder in its place.
class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    // message: the error's own text, without the closing full stop.
    virtual void report(const std::string& message) = 0;
};

} // namespace platform
