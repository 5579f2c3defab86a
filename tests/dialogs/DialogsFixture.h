#pragma once

#include "app/ProgramForms.h"
#include "platform/widgets/Application.h"
#include "tests/support/ErrorRecorder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The settings dialog and the About box as the set-up run makes them, on a
// data root of the test's own; errors are recorded instead of shown.
class DialogsFixture : public ::testing::Test {
protected:
    DialogsFixture();
    ~DialogsFixture() override;

    // Shows the settings dialog (its show handler runs) and makes it the
    // active window.
    TFormSetup& showSetup();
    // The program's windows afresh, with their design values.
    void makeForms();

    testing_support::TempDataRoot dataRoot;
    std::unique_ptr<platform::Application> application;
    testing_support::ErrorRecorder errors;
    std::optional<ProgramForms> forms;
    TFormSetup* setup = nullptr;
    TFormInfo* info = nullptr;
};
