/*
 * Shows errors in message boxes that block until answered, and builds the texts for them. The text
 * functions go by the exception's dynamic type, and applicationErrorText takes its closing line
 * from errorMessage, so a failed allocation reads the same in both.
 */
#include "platform/widgets/ErrorBox.h"

#include "platform/widgets/ErrorBoxOnTop.h"

#include <QMessageBox>
#include <QString>

#include "platform/base/Errors.h"

#include <cstdio>
#include <new>

namespace platform {

void ErrorBox::report(const std::string& message)
{
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption_), QString::fromStdString(message + "."),
                    QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    // Declared after the box, so it is destroyed first and can still undo its work on a living
    // box.
    const BoxOnTop onTop(box);
    box.exec();
}

void showApplicationError(const std::string& text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), QString::fromStdString(text),
                    QMessageBox::Ok);
    box.exec();
}

std::string errorMessage(const std::exception& error)
{
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return "Out of memory";
    return error.what();
}

std::string applicationErrorText(const std::exception& error, std::string_view module)
{
    // An exception not derived from Error has no kind() and is given the plain word "Exception" as
    // its kind.
    const auto* known = dynamic_cast<const Error*>(&error);
    const std::string kind(known ? known->kind() : std::string_view("Exception"));
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(&error));
    return "Exception " + kind + " in\nmodule " + std::string(module) + " at " + address + ".\n" + errorMessage(error) +
           ".\n";
}

} // namespace platform
