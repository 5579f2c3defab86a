#pragma once

#include "dialogs/Info.h"
#include "dialogs/Path.h"
#include "dialogs/Setup.h"
#include "saver/Main.h"

#include <memory>

// The four windows in order (FormMain, FormSetup, FormInfo, FormPath), each in its global once made; the
// globals are cleared before the windows go, also when one fails. Needs an Application (with the display's
// WindowSystem for windows on a display). Shared by the program and the test fixtures.
class ProgramForms {
public:
    ProgramForms();
    ~ProgramForms();
    ProgramForms(const ProgramForms&) = delete;
    ProgramForms& operator=(const ProgramForms&) = delete;

    TFormMain& main() { return *main_; }
    TFormSetup& setup() { return *setup_; }
    TFormInfo& info() { return *info_; }
    TFormPath& path() { return *path_; }

private:
    static void clearGlobals();

    std::unique_ptr<TFormMain> main_;
    std::unique_ptr<TFormSetup> setup_;
    std::unique_ptr<TFormInfo> info_;
    std::unique_ptr<TFormPath> path_;
};
