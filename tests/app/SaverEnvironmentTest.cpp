/*
 * Checks what setSaverEnvironment does to two variables of the process: an unset QT_IM_MODULE
 * becomes "none", one that is set keeps its value, and SESSION_MANAGER is removed.
 */
#include "app/SaverEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<std::string> variable(const char* name)
{
    // A null answer means unset, which must stay apart from set but empty, the third case.
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(SaverEnvironment, LeavesOutTheInputMethodUnlessChosenAndTheSessionManager)
{
    const struct {
        const char* inputMethod; // nullptr: unset
        std::string expected;
    } cases[] = {{nullptr, "none"}, {"ibus", "ibus"}, {"", ""}};
    for (const auto& c : cases) {
        if (c.inputMethod)
            setenv("QT_IM_MODULE", c.inputMethod, 1);
        else
            unsetenv("QT_IM_MODULE");
        setenv("SESSION_MANAGER", "local/host:@/tmp/.ICE-unix/1,unix/host:/tmp/.ICE-unix/1", 1);
        setSaverEnvironment();
        EXPECT_EQ(variable("QT_IM_MODULE"), c.expected) << (c.inputMethod ? c.inputMethod : "unset");
        EXPECT_EQ(variable("SESSION_MANAGER"), std::nullopt);
    }
    // The environment belongs to the whole process, so the last value must not reach later tests.
    unsetenv("QT_IM_MODULE");
}

} // namespace
