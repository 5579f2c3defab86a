#pragma once

#include "platform/base/Regional.h"
#include "platform/base/Worker.h"
#include "platform/widgets/CursorTable.h"
#include "platform/widgets/ErrorReporter.h"
#include "platform/widgets/WindowSystem.h"

#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class DosFileSystem;

// The old platform's application object: title, pointer table, regional settings from start-up, the drive-letter
// file system, the worker, and where errors reaching a handler's end are reported. One exists while the program
// runs; handlers reach it through Application::current().
class Application {
public:
    // title: the error boxes' caption (applicationTitle()). windowSystem: the display's side of the windows
    // (makeWindowSystem() in platform/host), given before the first box; without one the windows ask the
    // display nothing beyond Qt's own (a test's offscreen widgets).
    explicit Application(std::string title, std::unique_ptr<WindowSystem> windowSystem = nullptr);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one that exists; throws std::logic_error when there is none.
    static Application& current();

    const std::string& title() const { return title_; }
    CursorTable& cursors() { return cursors_; }
    const RegionalSettings& regional() const { return regional_; }
    void setRegional(const RegionalSettings& regional) { regional_ = regional; }
    DosFileSystem& fileSystem() { return *fileSystem_; }
    // The one thread beside the GUI thread for folder listings and picture
    // loads: a listing and the loads after it come in the order they were asked.
    Worker& worker() { return worker_; }

    // The current Application's, or nullptr without either.
    static WindowSystem* currentWindowSystem();

    // Replaces the error box (tests record instead); nullptr restores the box.
    void setErrorReporter(ErrorReporter* reporter);
    void reportError(const std::exception& error);
    // Whether an error is being reported (its box is open) right now.
    bool reporting() const { return reportsOpen_ > 0; }

    // Asks the message loop to end; the handler that asks runs to its end.
    void terminate();
    bool terminated() const { return terminated_; }

private:
    std::string title_;
    CursorTable cursors_;
    RegionalSettings regional_;
    std::unique_ptr<DosFileSystem> fileSystem_;
    Worker worker_;
    std::unique_ptr<WindowSystem> windowSystem_;
    std::unique_ptr<ErrorReporter> errorBox_;
    ErrorReporter* reporter_;
    int reportsOpen_ = 0;
    bool terminated_ = false;
};

// The executable's file name without folder and extension, its first letter
// unchanged and the rest in lower case ("/usr/bin/ScreenSa.bin" -> "Screensa").
std::string applicationTitle(std::string_view executablePath);

} // namespace platform
