#include "platform/widgets/Application.h"

#include "platform/files/DosFileSystem.h"
#include "platform/widgets/ErrorBox.h"

#include <QCoreApplication>

#include <cassert>
#include <cctype>
#include <stdexcept>

namespace platform {

namespace {
Application* currentApplication = nullptr;
}

Application::Application(std::string title, std::unique_ptr<WindowSystem> windowSystem)
    : title_(std::move(title)), regional_(RegionalSettings::fromLocale()),
      fileSystem_(std::make_unique<DosFileSystem>(DriveTable::ofDataRoot())), windowSystem_(std::move(windowSystem)),
      errorBox_(std::make_unique<ErrorBox>(title_)), reporter_(errorBox_.get())
{
    assert(!currentApplication);
    currentApplication = this;
}

Application::~Application() { currentApplication = nullptr; }

Application& Application::current()
{
    // A handler that runs without one (a window made too early, a test
    // without its fixture) is a programming error, told as such.
    if (!currentApplication)
        throw std::logic_error("Application::current() called while no Application exists");
    return *currentApplication;
}

WindowSystem* Application::currentWindowSystem()
{
    return currentApplication ? currentApplication->windowSystem_.get() : nullptr;
}

void Application::setErrorReporter(ErrorReporter* reporter) { reporter_ = reporter ? reporter : errorBox_.get(); }

void Application::reportError(const std::exception& error)
{
    ++reportsOpen_;
    try {
        reporter_->report(errorMessage(error));
    } catch (...) {
        --reportsOpen_;
        throw;
    }
    --reportsOpen_;
}

void Application::terminate()
{
    terminated_ = true;
    // Posted, like a quit message: the loop stops once the running handler returns. exit() rather than quit():
    // quit() first asks every window to close and gives up when one, such as a window inside a daemon's, cannot.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

std::string applicationTitle(std::string_view executablePath)
{
    std::string_view name = executablePath;
    if (const auto slash = name.find_last_of('/'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    if (const auto dot = name.find_last_of('.'); dot != std::string_view::npos)
        name = name.substr(0, dot);
    std::string title(name);
    for (std::size_t i = 1; i < title.size(); ++i)
        title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
    return title;
}

} // namespace platform
