#pragma once

#include "platform/widgets/ErrorReporter.h"

#include <ostream>
#include <string>

namespace platform {

// Reports errors as lines on a stream ("screensa: Invalid filename."), for a saver drawn inside a daemon's window,
// where a box would open unseen under the daemon's window and hold up the show.
class ErrorStream : public ErrorReporter {
public:
    ErrorStream(std::ostream& out, std::string program) : out_(out), program_(std::move(program)) {}
    void report(const std::string& message) override { out_ << program_ << ": " << message << "." << std::endl; }

private:
    std::ostream& out_;
    std::string program_;
};

} // namespace platform
