#pragma once

#include "tests/e2e/harness/Process.h"

#include <memory>
#include <string>
#include <vector>

namespace e2e {

struct StartedXvfb {
    std::unique_ptr<Process> process;
    std::string display; // ":7"
};

// Xvfb with the arguments, on a display number that it picks itself
// (-displayfd); returns once it accepts clients.
StartedXvfb startXvfb(const std::vector<std::string>& arguments);

} // namespace e2e
