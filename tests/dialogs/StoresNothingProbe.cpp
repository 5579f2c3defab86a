// A set-up run in a process of its own, for StoresNothingTest: opens the
// colour chooser twice (adding custom colours, once confirmed, once
// cancelled), saves and ends, so that whatever Qt writes at its end is
// written before the test looks at the home folder.
// Exit codes: 0 done; 10 the chooser never came up; 11 the first custom
// colour was not white at the first opening; 12 the dialog did not save.
#include "app/ProgramForms.h"
#include "platform/host/ScreenTakeover.h"
#include "platform/widgets/Application.h"
#include "tests/support/Components.h"

#include <QApplication>
#include <QColorDialog>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using testing_support::component;

enum Outcome { Done = 0, NoChooser = 10, CustomNotWhite = 11, NotSaved = 12 };

void onChooser(const std::function<void(QColorDialog&)>& action, int* outcome, int attempts = 500)
{
    QTimer::singleShot(10, [action, outcome, attempts] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (attempts > 1)
                onChooser(action, outcome, attempts - 1);
            else
                *outcome = NoChooser;
            return;
        }
        action(*dialog);
    });
}

void addCustomColour(QColorDialog& dialog, const QColor& colour)
{
    dialog.setCurrentColor(colour);
    for (auto* button : dialog.findChildren<QPushButton*>())
        if (button->text().contains(QStringLiteral("Custom")))
            button->click();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    int outcome = Done;
    {
        platform::Application application("screensa", platform::makeWindowSystem());
        ProgramForms forms;
        TFormSetup& setup = forms.setup();
        setup.show();

        onChooser(
            [&](QColorDialog& dialog) {
                if (QColorDialog::customColor(0).rgba() != 0xFFFFFFFFu)
                    outcome = CustomNotWhite;
                addCustomColour(dialog, QColor(0x12, 0x34, 0x56));
                dialog.accept();
            },
            &outcome);
        component<QPushButton>(setup, "ButtonBarva")->click();
        onChooser(
            [](QColorDialog& dialog) {
                addCustomColour(dialog, QColor(0x65, 0x43, 0x21));
                dialog.reject();
            },
            &outcome);
        component<QPushButton>(setup, "ButtonBarva")->click();

        component<QPushButton>(setup, "ButtonZavrit")->click();
        if (outcome == Done && setup.isVisible())
            outcome = NotSaved;
    }
    return outcome;
}
