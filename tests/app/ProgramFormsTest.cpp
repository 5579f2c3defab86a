#include "app/ProgramForms.h"
#include "platform/files/DataRootSetup.h"
#include "platform/host/ScreenTakeover.h"
#include "platform/widgets/Application.h"
#include "tests/support/ErrorRecorder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace {

void expectNoGlobals()
{
    EXPECT_EQ(FormMain, nullptr);
    EXPECT_EQ(FormSetup, nullptr);
    EXPECT_EQ(FormInfo, nullptr);
    EXPECT_EQ(FormPath, nullptr);
}

TEST(ProgramForms, TheGlobalsNameTheFourWindowsWhileTheyLiveAndNothingAfterwards)
{
    const testing_support::TempDataRoot dataRoot;
    platform::createDataRootIfMissing({});
    platform::Application application("screensa", platform::makeWindowSystem());
    testing_support::ErrorRecorder errors;
    application.setErrorReporter(&errors);
    {
        ProgramForms forms;
        EXPECT_EQ(FormMain, &forms.main());
        EXPECT_EQ(FormSetup, &forms.setup());
        EXPECT_EQ(FormInfo, &forms.info());
        EXPECT_EQ(FormPath, &forms.path());
        EXPECT_TRUE(errors.messages.empty());
    }
    expectNoGlobals();
}

TEST(ProgramForms, AWindowThatCannotBeMadeFailsTheWholeAndLeavesNoGlobal)
{
    // Without an Application the saver window's create handler fails, and
    // so does reporting it: the failure leaves the constructor, as it
    // leaves main for the "Application Error" box.
    std::optional<ProgramForms> forms;
    EXPECT_THROW(forms.emplace(), std::logic_error);
    EXPECT_FALSE(forms.has_value());
    expectNoGlobals();
}

} // namespace
