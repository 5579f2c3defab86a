/*
 * Checks that current() answers only while an application lives. It must throw std::logic_error
 * before the first one is made and after the scope around it closes, and give that very object in
 * between.
 */
#include "platform/widgets/Application.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

void expectNoCurrentApplication()
{
    try {
        platform::Application::current();
        ADD_FAILURE() << "current() answered without an Application";
    } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()), "Application::current() called while no Application exists");
    }
}

TEST(Application, CurrentWithoutOneThrowsBeforeTheFirstAndAfterTheLast)
{
    expectNoCurrentApplication();
    {
        // Declared before the application, so it is destroyed after it.
        const testing_support::TempDataRoot dataRoot;
        platform::Application application("Screensa");
        EXPECT_EQ(&platform::Application::current(), &application);
    }
    expectNoCurrentApplication();
}

} // namespace
