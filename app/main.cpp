#include "app/DisplayCheck.h"
#include "app/ModuleIdentity.h"
#include "app/RunMode.h"
#include "app/SaverTarget.h"
#include "app/StartUp.h"
#include "app/TerminationSignals.h"
#include "app/Usage.h"
#include "dialogs/Info.h"
#include "dialogs/Path.h"
#include "dialogs/Setup.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ColorDialog.h"
#include "platform/widgets/ErrorBox.h"
#include "platform/widgets/ErrorStream.h"
#include "saver/HostWindow.h"
#include "saver/Main.h"

#include <QApplication>
#include <QIcon>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string_view environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

int main(int argc, char** argv)
{
    // The program's arguments are taken before Qt sees them, and Qt is given
    // none of them: it would take "-reverse" or "-platform" as its own.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string program = std::filesystem::path(argv[0]).filename().string();
    const RunMode mode = selectRunMode(arguments);
    if (mode == RunMode::Help || mode == RunMode::Version) {
        std::cout << (mode == RunMode::Help ? usageText(program) : versionText(program));
        return 0;
    }
    SaverTarget target;
    if (mode == RunMode::Saver) {
        try {
            target = selectSaverTarget(arguments, std::getenv("XSCREENSAVER_WINDOW"));
        } catch (const SaverTargetError& error) {
            std::cerr << program << ": " << error.what() << '\n';
            return 2;
        }
        // Before Qt starts its threads, so that none of them dies of the signal.
        TerminationSignals::block();
    }
    if (usesXDisplay(environmentValue("QT_QPA_PLATFORM"), environmentValue("WAYLAND_DISPLAY")) && !xDisplayOpens()) {
        std::cerr << program << ": " << NoDisplayMessage << '\n';
        return 1;
    }
    int qtArgc = 1;
    QApplication qt(qtArgc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/MAINICON.ico")));
    // The toolkit keeps no settings of its own: the settings file is the only one.
    platform::keepQtSettingsNowhere();

    const std::string title = platform::applicationTitle(argv[0]);
    // The drive table must be there before the file system reads it.
    std::optional<std::string> dataRootFailure;
    try {
        prepareDataRoot();
    } catch (const std::exception& error) {
        dataRootFailure = platform::errorMessage(error);
    }
    // From here on a stop signal ends a saver run at once: the first start's
    // copies are done, so nothing is left half-written.
    std::optional<TerminationSignals> stopSignals;
    if (mode == RunMode::Saver)
        stopSignals.emplace();
    // In someone else's window a box would open unseen under it and hold up
    // the start: errors go to the error stream there.
    platform::ErrorStream errorLog(std::cerr, program);
    const bool reportsOnStream = mode == RunMode::Saver && target.kind != SaverTarget::Kind::FullScreen;
    if (dataRootFailure && reportsOnStream)
        errorLog.report(*dataRootFailure);
    else if (dataRootFailure)
        platform::ErrorBox(title).report(*dataRootFailure);
    platform::Application application(title);
    if (reportsOnStream)
        application.setErrorReporter(&errorLog);

    std::unique_ptr<TFormMain> formMain;
    std::unique_ptr<TFormSetup> formSetup;
    std::unique_ptr<TFormInfo> formInfo;
    std::unique_ptr<TFormPath> formPath;
    try {
        formMain = std::make_unique<TFormMain>();
        FormMain = formMain.get();
        formSetup = std::make_unique<TFormSetup>();
        FormSetup = formSetup.get();
        formInfo = std::make_unique<TFormInfo>();
        FormInfo = formInfo.get();
        formPath = std::make_unique<TFormPath>();
        FormPath = formPath.get();
    } catch (const std::exception& error) {
        platform::showApplicationError(platform::applicationErrorText(error, ModuleName));
        return 1;
    }

    int exitCode = 0;
    if (mode == RunMode::Setup) {
        FormSetup->showModal();
    } else {
        try {
            switch (target.kind) {
            case SaverTarget::Kind::FullScreen:
                FormMain->showSaver();
                break;
            case SaverTarget::Kind::Window:
                FormMain->showInWindow(target.window);
                break;
            case SaverTarget::Kind::RootWindow:
                FormMain->showInWindow(HostWindow::rootWindowId());
                break;
            }
            QApplication::exec();
        } catch (const HostWindow::Missing& error) {
            std::cerr << program << ": " << error.what() << '\n';
            exitCode = 1;
        }
    }

    FormPath = nullptr;
    FormInfo = nullptr;
    FormSetup = nullptr;
    FormMain = nullptr;
    return exitCode;
}
