#pragma once

#include "tests/e2e/CompositorTools.h"
#include "tests/e2e/Process.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace e2e {

// A private headless cage: a compositor without the layer shell, where the
// saver must come up as a full-screen window. Its one output (1280 x 720) is
// turned a quarter (720 x 1280 for its clients), so that cage composes what
// it shows instead of handing a full-screen buffer straight to the output,
// which its screenshots would show black. Runs as "nobody" under root; it
// leaves no process, socket or runtime folder behind.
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
