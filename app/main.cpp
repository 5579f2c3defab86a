#include "app/ModuleIdentity.h"
#include "app/RunMode.h"
#include "app/StartUp.h"
#include "dialogs/Info.h"
#include "dialogs/Path.h"
#include "dialogs/Setup.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ErrorBox.h"
#include "saver/Main.h"

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The program's arguments are taken before Qt sees them, and Qt is given
    // none of them: it would take "-reverse" or "-platform" as its own.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    int qtArgc = 1;
    QApplication qt(qtArgc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    const std::string title = platform::applicationTitle(argv[0]);
    // The drive table must be there before the file system reads it.
    try {
        prepareDataRoot();
    } catch (const std::exception& error) {
        platform::ErrorBox(title).report(error.what());
    }
    platform::Application application(title);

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

    if (selectRunMode(arguments) == RunMode::Setup) {
        FormSetup->showModal();
    } else {
        FormMain->showSaver();
        QApplication::exec();
    }

    FormPath = nullptr;
    FormInfo = nullptr;
    FormSetup = nullptr;
    FormMain = nullptr;
    return 0;
}
