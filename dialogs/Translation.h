#pragma once

#include <QLocale>
#include <QTranslator>

// The texts of the program's own windows in the user's language, installed while it lives: Czech where LANGUAGE,
// LC_ALL, LC_MESSAGES or LANG ask for it, else English (whose plural forms come from a translation too). The old
// windows are Czech in any language and have none.
class Translation {
public:
    explicit Translation(const QLocale& locale = QLocale::system());
    ~Translation();
    Translation(const Translation&) = delete;
    Translation& operator=(const Translation&) = delete;

private:
    QTranslator translator_;
};
