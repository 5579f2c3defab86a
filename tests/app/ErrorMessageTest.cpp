/*
 * Checks the words a user reads for an error. The first test throws exceptions inside runHandler
 * and reads what reaches the reporter set on the application; the second asks for the start-up
 * error text directly and needs no application.
 */
#include "platform/base/Errors.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ErrorBox.h"
#include "platform/widgets/Handler.h"
#include "tests/support/ErrorRecorder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

namespace {

// What the box says for an error that reaches a handler's end.
TEST(ErrorMessage, AFailedAllocationSaysOutOfMemoryAndEveryOtherErrorItsOwnText)
{
    const testing_support::TempDataRoot dataRoot;
    platform::Application application("Screensa");
    testing_support::ErrorRecorder recorder;
    application.setErrorReporter(&recorder);
    // std::bad_array_new_length derives from std::bad_alloc, so both give the same words; the
    // other rows expect the exception's own text.
    const struct {
        const char* error;
        std::function<void()> body;
        const char* message;
    } cases[] = {
        {"std::bad_alloc", [] { throw std::bad_alloc(); }, "Out of memory"},
        {"std::bad_array_new_length", [] { throw std::bad_array_new_length(); }, "Out of memory"},
        {"RangeError", [] { throw platform::RangeError(); }, "Range check error"},
        {"InvalidGraphic", [] { throw platform::InvalidGraphic::bitmapNotValid(); }, "Bitmap image is not valid"},
        {"std::runtime_error", [] { throw std::runtime_error("Disk full"); }, "Disk full"},
    };
    for (const auto& c : cases) {
        // Emptied each round, so the comparison also shows that one error gives exactly one
        // message.
        recorder.messages.clear();
        platform::runHandler(c.body);
        EXPECT_EQ(recorder.messages, std::vector<std::string>{c.message}) << c.error;
    }
}

// A failure while a window is made says it the same way.
TEST(ErrorMessage, TheApplicationErrorTextSaysOutOfMemoryForAFailedAllocation)
{
    const std::string text = platform::applicationErrorText(std::bad_alloc(), "SCREENSA");
    // The line breaks pin the message to a line of its own; the next check keeps the C++
    // exception's name out.
    EXPECT_NE(text.find(".\nOut of memory.\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("bad_alloc"), std::string::npos) << text;
}

} // namespace
