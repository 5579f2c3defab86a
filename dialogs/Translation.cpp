#include "dialogs/Translation.h"

#include <QCoreApplication>

namespace {
// Where CMake puts the compiled translations among the program's resources.
const char* const translationFolder = ":/translations";
} // namespace

Translation::Translation(const QLocale& locale)
{
    if (translator_.load(locale, QStringLiteral("screensa"), QStringLiteral("_"), translationFolder) ||
        translator_.load(QStringLiteral("screensa_en"), translationFolder))
        QCoreApplication::installTranslator(&translator_);
}

Translation::~Translation() { QCoreApplication::removeTranslator(&translator_); }
