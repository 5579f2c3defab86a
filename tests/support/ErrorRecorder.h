#pragma once

#include "platform/widgets/ErrorReporter.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Takes the error box's place: keeps each reported message, and can run
// something while "the box is open".
class ErrorRecorder : public platform::ErrorReporter {
public:
    void report(const std::string& message) override
    {
        messages.push_back(message);
        if (whileOpen)
            whileOpen();
    }

    std::vector<std::string> messages;
    std::function<void()> whileOpen;
};

} // namespace testing_support
