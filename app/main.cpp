#include "app/FirstPicture.h"
#include "app/FontConfigWarmUp.h"
#include "app/ModuleIdentity.h"
#include "app/ProgramForms.h"
#include "app/RunMode.h"
#include "app/SaverEnvironment.h"
#include "app/SaverOptions.h"
#include "app/StartUp.h"
#include "app/Usage.h"
#include "dialogs/PhotoOptions.h"
#include "dialogs/Translation.h"
#include "platform/host/DisplayCheck.h"
#include "platform/host/DisplayLoss.h"
#include "platform/host/DisplayPlatform.h"
#include "platform/host/ErrorStream.h"
#include "platform/host/SaverTarget.h"
#include "platform/host/ScreenTakeover.h"
#include "platform/host/TerminationSignals.h"
#include "platform/host/wayland/FirstOutput.h"
#include "platform/painting/ScreenImageMemory.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ColorDialog.h"
#include "platform/widgets/ErrorBox.h"

#include <QApplication>
#include <QIcon>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// What the command line asks for.
struct Invocation {
    std::string program;         // the executable's file name, for the lines on the error stream
    std::string displayPlatform; // Qt's platform, chosen before Qt starts
    RunMode mode = RunMode::Saver;
    SaverTarget target;
    SaverOptions options;

    // In someone else's window a box would open unseen under it and hold up
    // the start: errors go to the error stream there.
    bool reportsOnStream() const { return mode == RunMode::Saver && target.kind != SaverTarget::Kind::FullScreen; }
};

// Step one: the arguments. Help, version and a daemon's bad window id are
// answered here, with the exit code to end with.
std::optional<int> readArguments(int argc, char** argv, Invocation& invocation,
                                 std::optional<platform::XDisplayHold>& xDisplay)
{
    // The program's arguments are taken before Qt sees them, and Qt is given
    // none of them: it would take "-reverse" or "-platform" as its own.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    invocation.program = std::filesystem::path(argv[0]).filename().string();
    invocation.mode = selectRunMode(arguments);
    if (invocation.mode == RunMode::Help || invocation.mode == RunMode::Version) {
        std::cout << (invocation.mode == RunMode::Help ? usageText(invocation.program)
                                                       : versionText(invocation.program));
        return 0;
    }
    if (invocation.mode == RunMode::Saver) {
        try {
            invocation.target = selectSaverTarget(arguments, std::getenv("XSCREENSAVER_WINDOW"));
            invocation.options = readSaverOptions(arguments);
        } catch (const SaverTargetError& error) {
            std::cerr << invocation.program << ": " << error.what() << '\n';
            return 2;
        } catch (const SaverOptionError& error) {
            std::cerr << invocation.program << ": " << error.what() << '\n';
            return 2;
        }
        // Before Qt starts its threads, so that none of them dies of the signal.
        TerminationSignals::block();
        setSaverEnvironment();
    }
    // A Wayland session whose compositor does not answer leaves the X display.
    invocation.displayPlatform = platform::chooseDisplayPlatform();
    if (platform::usesXDisplay(invocation.displayPlatform, "")) {
        xDisplay.emplace();
        if (!xDisplay->opens()) {
            std::cerr << invocation.program << ": " << platform::noDisplayMessage << '\n';
            return 1;
        }
    }
    return std::nullopt;
}

// Step two: the drive table, which must be there before the file system
// reads it. A failure is reported once errors can be, and the run goes on.
std::optional<std::string> prepareDataRootOrFailure()
{
    try {
        prepareDataRoot();
    } catch (const std::exception& error) {
        return platform::errorMessage(error);
    }
    return std::nullopt;
}

// Step four: the run itself.
int run(const Invocation& invocation)
{
    if (invocation.mode == RunMode::Setup) {
        FormSetup->showModal();
        return 0;
    }
    if (invocation.mode == RunMode::Options) {
        const Translation translation;
        PhotoOptionsWindow().showModal();
        return 0;
    }
    try {
        FormMain->showSaver(invocation.target,
                            resolveOverrides(invocation.options, platform::Application::current().fileSystem()));
        QApplication::exec();
    } catch (const platform::ScreenTakeover::HostMissing& error) {
        std::cerr << invocation.program << ": " << error.what() << '\n';
        return 1;
    } catch (const SaverOptionError& error) {
        std::cerr << invocation.program << ": " << error.what() << '\n';
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    platform::keepPictureMemoryOffTheHeap();
    Invocation invocation;
    std::optional<platform::XDisplayHold> xDisplay;
    if (const std::optional<int> exitCode = readArguments(argc, argv, invocation, xDisplay))
        return *exitCode;

    // The show's listing and first picture, beside Qt's start and the forms: for the X screen's size where the saver
    // covers it, the window's in a daemon's window, the first output's on Wayland (asked on the early thread).
    EarlyShowResult earlyShow;
    if (invocation.mode == RunMode::Saver) {
        if (xDisplay) {
            const auto size = invocation.target.kind == SaverTarget::Kind::Window
                                  ? xDisplay->windowSize(invocation.target.window)
                                  : xDisplay->screenSize();
            earlyShow = startEarlyShow(size ? std::optional(QSize(size->first, size->second)) : std::nullopt,
                                       invocation.options);
        } else if (invocation.displayPlatform.starts_with("wayland") &&
                   invocation.target.kind == SaverTarget::Kind::FullScreen) {
            earlyShow = startEarlyShow(&platform::wayland::firstOutputPixelSize, invocation.options);
        } else {
            earlyShow = startEarlyShow(std::nullopt, invocation.options);
        }
    }

    FontConfigWarmUp fontConfig;
    // The display may go while Qt starts, as well as later.
    platform::catchGoneDisplay();
    // Made before Qt, so that it goes after Qt: a stop signal still ends the
    // run at once while Qt closes down at its end.
    std::optional<TerminationSignals> stopSignals;
    int qtArgc = 1;
    QApplication qt(qtArgc, argv);
    // Qt is connected: the checking connection may go without the server resetting.
    xDisplay.reset();
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/MAINICON.ico")));
    // The toolkit keeps no settings of its own: the settings file is the only one.
    platform::keepQtSettingsNowhere();
    const std::string title = platform::applicationTitle(argv[0]);

    const std::optional<std::string> dataRootFailure = prepareDataRootOrFailure();
    // Every box and window from here on draws text.
    fontConfig.wait();
    // From here on a stop signal ends a saver run at once: the first start's
    // copies are done, so nothing is left half-written.
    if (invocation.mode == RunMode::Saver)
        stopSignals.emplace();
    platform::ErrorStream errorLog(std::cerr, invocation.program);
    // Before the first box, which reaches the display through it.
    platform::Application application(title, platform::makeWindowSystem());
    if (invocation.reportsOnStream())
        application.setErrorReporter(&errorLog);
    if (dataRootFailure && invocation.reportsOnStream())
        errorLog.report(*dataRootFailure);
    else if (dataRootFailure)
        platform::ErrorBox(title).report(*dataRootFailure);

    // Step three: the windows.
    std::optional<ProgramForms> forms;
    try {
        forms.emplace();
    } catch (const std::exception& error) {
        platform::showApplicationError(platform::applicationErrorText(error, moduleName));
        return 1;
    }
    if (earlyShow.valid())
        FormMain->takeEarlyShow(std::move(earlyShow));
    return run(invocation);
}
