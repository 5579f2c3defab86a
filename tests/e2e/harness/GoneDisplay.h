#pragma once

#include "tests/e2e/harness/Process.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

// The program run with the arguments, its error stream written to the file.
std::unique_ptr<Process> startWithErrorsTo(const std::filesystem::path& errors,
                                           const std::vector<std::string>& arguments,
                                           const std::map<std::string, std::string>& environment);

// A run whose display went away under it ends with 0, and its error stream
// ends with the one line that says so, and nothing of Qt's own end.
void expectEndForGoneDisplay(Process& program, const std::filesystem::path& errors);

} // namespace e2e
