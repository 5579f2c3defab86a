#pragma once

#include "tests/e2e/harness/CompositorTools.h"
#include "tests/e2e/harness/Process.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace e2e {

// A private headless cage: no layer shell, so the saver comes up as a full-screen window. Its output
// (1280 x 720) is turned a quarter so that cage composes it: a full-screen buffer handed straight to the
// output shows black on its screenshots. Runs as "nobody" under root and leaves nothing behind.
class CageSession {
public:
    CageSession();
    ~CageSession();
    CageSession(const CageSession&) = delete;
    CageSession& operator=(const CageSession&) = delete;

    std::map<std::string, std::string> environment() const;
    OutputImage screenshot() const;

private:
    // Made when the session ends: the program cage runs ends, and cage with it.
    std::filesystem::path stopFile() const;

    testing_support::TempFolder folder_;
    std::unique_ptr<Process> cage_;
    std::string socket_;
};

} // namespace e2e
