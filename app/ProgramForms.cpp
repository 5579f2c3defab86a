/*
 * Builds the windows one by one and publishes each at once, so a later window's constructor can
 * already reach the earlier ones.
 */
#include "app/ProgramForms.h"

ProgramForms::ProgramForms()
{
    try {
        main_ = std::make_unique<TFormMain>();
        FormMain = main_.get();
        setup_ = std::make_unique<TFormSetup>();
        FormSetup = setup_.get();
        info_ = std::make_unique<TFormInfo>();
        FormInfo = info_.get();
        path_ = std::make_unique<TFormPath>();
        FormPath = path_.get();
    } catch (...) {
        // The windows made so far go with their members.
        clearGlobals();
        // No destructor runs for an object whose constructor throws, so the globals are cleared
        // here.
        throw;
    }
}

// The body runs before the members are destroyed, path_ first and main_ last.
ProgramForms::~ProgramForms() { clearGlobals(); }

void ProgramForms::clearGlobals()
{
    FormPath = nullptr;
    FormInfo = nullptr;
    FormSetup = nullptr;
    FormMain = nullptr;
}
