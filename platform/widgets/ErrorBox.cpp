/*
 * Shows errors in message boxes and builds their texts. report() and showApplicationError() each
 * make a box and run it through showBox(), which returns only once the box has closed.
 * errorMessage() gives an exception's wording, which applicationErrorText() puts into its longer
 * text.
 */
#include "platform/widgets/ErrorBox.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/ErrorBoxOnTop.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QString>

#include "platform/base/Errors.h"

#include <cstdio>
#include <new>

namespace platform {

namespace {

// The box is shown until it has closed; a click on its button comes before it hides.
void showBox(QMessageBox& box)
{
    QObject::connect(&box, &QMessageBox::buttonClicked, &box, [&box] {
        if (WindowSystem* system = Application::currentWindowSystem())
            system->waitForLastFrame(box);
    });
    box.exec();
}

} // namespace

void ErrorBox::report(const std::string& message)
{
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption_), QString::fromStdString(message + "."),
                    QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    // Declared after the box, so it is destroyed first, while the box it refers to still exists.
    const BoxOnTop onTop(box, Application::currentWindowSystem());
    showBox(box);
}

void showApplicationError(const std::string& text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), QString::fromStdString(text),
                    QMessageBox::Ok);
    showBox(box);
}

std::string errorMessage(const std::exception& error)
{
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return "Out of memory";
    return error.what();
}

std::string applicationErrorText(const std::exception& error, std::string_view module)
{
    // An exception that is not a platform Error has no kind of its own, so its text begins
    // "Exception Exception in".
    const auto* known = dynamic_cast<const Error*>(&error);
    const std::string kind(known ? known->kind() : std::string_view("Exception"));
    char address[32];
    // This is the address of the exception object, not of the code that threw it.
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(&error));
    return "Exception " + kind + " in\nmodule " + std::string(module) + " at " + address + ".\n" + errorMessage(error) +
           ".\n";
}

} // namespace platform
