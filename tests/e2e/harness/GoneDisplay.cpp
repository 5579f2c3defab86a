/*
 * Runs the program under test with its error stream in a file, then checks how it ended once its
 * display was gone. The first function starts it through a shell and the second waits for the end
 * before it reads that file.
 */
#include "tests/e2e/harness/GoneDisplay.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>

namespace e2e {

std::unique_ptr<Process> startWithErrorsTo(const std::filesystem::path& errors,
                                           const std::vector<std::string>& arguments,
                                           const std::map<std::string, std::string>& environment)
{
    // The shell takes the executable as $0 and the arguments as "$@", so none of them needs
    // quoting. With exec the program replaces the shell and keeps its pid, so signals and the exit
    // code are the program's own.
    std::vector<std::string> shell{"-c", "exec \"$0\" \"$@\" 2>\"$ERRORS\"", SCREENSA_EXECUTABLE};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    auto merged = environment;
    merged["ERRORS"] = errors.string();
    return std::make_unique<Process>("/bin/sh", shell, merged);
}

void expectEndForGoneDisplay(Process& program, const std::filesystem::path& errors)
{
    const auto code = program.waitForExit(std::chrono::seconds(20));
    ASSERT_TRUE(code) << "the program did not end when its display went away";
    EXPECT_EQ(*code, 0);
    const std::string text = testing_support::readFile(errors);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const std::string gone = "screensa: the display went away";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), gone), 1) << text;
    EXPECT_TRUE(!lines.empty() && lines.back() == gone) << text;
    EXPECT_EQ(text.find("connection broke"), std::string::npos) << text;
}

} // namespace e2e
