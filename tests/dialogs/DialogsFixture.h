#pragma once

#include "tests/support/ProgramFixture.h"

#include <gtest/gtest.h>

// The settings dialog and the About box as the set-up run makes them, on a
// data root of the test's own; errors are recorded instead of shown.
class DialogsFixture : public ::testing::Test, public testing_support::ProgramFixture {
protected:
    DialogsFixture();

    // The program's windows afresh, with their design values.
    void makeForms();

    TFormSetup* setup = nullptr;
    TFormInfo* info = nullptr;
};
