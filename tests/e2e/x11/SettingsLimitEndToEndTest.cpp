#include "tests/e2e/harness/SaverRun.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <set>

using namespace std::chrono_literals;

namespace {

const char* const SetupCaption = "^Glimův screensaver - konfigurace$";
const char* const ErrorBoxCaption = "^Screensa$";

// The file-size limit (RLIMIT_FSIZE) of the processes started while the object
// lives; the test's own writes afterwards are not bound by it.
class FileSizeLimitForChildren {
public:
    explicit FileSizeLimitForChildren(rlim_t bytes)
    {
        if (::getrlimit(RLIMIT_FSIZE, &previous_) != 0)
            throw std::runtime_error("getrlimit failed");
        const rlimit limited{bytes, previous_.rlim_max};
        if (::setrlimit(RLIMIT_FSIZE, &limited) != 0)
            throw std::runtime_error("setrlimit failed");
    }
    ~FileSizeLimitForChildren() { ::setrlimit(RLIMIT_FSIZE, &previous_); }
    FileSizeLimitForChildren(const FileSizeLimitForChildren&) = delete;
    FileSizeLimitForChildren& operator=(const FileSizeLimitForChildren&) = delete;

private:
    rlimit previous_{};
};

// The real program, started with "/c" under a file-size limit that refuses
// some of its writes the way a quota does.
class SettingsLimitEndToEnd : public ::testing::Test {
protected:
    void startUnderLimit(rlim_t bytes)
    {
        const FileSizeLimitForChildren limit(bytes);
        run.start({"/c"});
    }

    // Waits for the window while the program runs.
    bool windowShown(const char* caption)
    {
        run.x().waitFor([&] { return visible(caption) || !run.process().running(); }, 20s);
        return visible(caption);
    }

    std::string programState()
    {
        const auto code = run.process().waitForExit(0ms);
        return code ? "the program ended with " + std::to_string(*code) : "the program runs";
    }

    bool visible(const char* caption)
    {
        try {
            run.x().xdotool({"search", "--onlyvisible", "--name", caption});
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    void click(const char* caption, int x, int y)
    {
        run.x().xdotool({"search", "--onlyvisible", "--name", caption, "mousemove", "--window", "%1", std::to_string(x),
                         std::to_string(y), "click", "1"});
    }

    // Answers the error box with its default button.
    void answerErrorBox()
    {
        run.x().xdotool({"search", "--onlyvisible", "--name", ErrorBoxCaption, "windowfocus", "--sync", "%1"});
        run.x().xdotool({"key", "Return"});
        ASSERT_TRUE(run.x().waitFor([&] { return !visible(ErrorBoxCaption); }, 20s)) << "the error box stayed";
    }

    std::set<std::string> windowsEntries() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(run.driveC() / "WINDOWS"))
            names.insert(entry.path().filename().string());
        return names;
    }

    e2e::SaverRun run;
};

TEST_F(SettingsLimitEndToEnd, SaveRefusedByTheFileSizeLimitReportsItAndKeepsTheFile)
{
    // The samples (each below 1 MB) fit under the limit; the settings file does not.
    run.settings({"Delay=10", "Padding=" + std::string(2 << 20, 'p')});
    const std::string before = run.settingsFile();
    startUnderLimit(1 << 20);
    ASSERT_TRUE(windowShown(SetupCaption)) << "the settings dialog did not come up";
    const auto entriesBefore = windowsEntries();

    click(SetupCaption, 104 + 44, 152 + 12); // "Zavřít a uložit"
    ASSERT_TRUE(windowShown(ErrorBoxCaption)) << "no error box; " << programState();
    EXPECT_TRUE(run.process().running());
    EXPECT_EQ(run.settingsFile(), before);
    EXPECT_EQ(windowsEntries(), entriesBefore) << "a temporary file was left";

    answerErrorBox();
    EXPECT_TRUE(visible(SetupCaption)) << "the dialog stays open after a refused save";
    click(SetupCaption, 200 + 44, 152 + 12); // "Storno"
    const auto code = run.process().waitForExit(20s);
    ASSERT_TRUE(code) << "the program did not end";
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(run.settingsFile(), before);
}

TEST_F(SettingsLimitEndToEnd, FirstStartThatCannotCopyTheSamplesReportsItAndGoesOn)
{
    // Some samples are larger than this, the settings file is not.
    startUnderLimit(200 << 10);
    ASSERT_TRUE(windowShown(ErrorBoxCaption)) << "no error box; " << programState();
    answerErrorBox();

    ASSERT_TRUE(windowShown(SetupCaption)) << "the settings dialog did not come up after the report";
    click(SetupCaption, 104 + 44, 152 + 12); // "Zavřít a uložit"
    const auto code = run.process().waitForExit(20s);
    ASSERT_TRUE(code) << "the program did not end";
    EXPECT_EQ(*code, 0);

    // The drives were made, the samples that fit are there and nothing half-written is left.
    const auto dosDevices = run.driveC().parent_path() / "dosdevices";
    EXPECT_TRUE(std::filesystem::is_symlink(dosDevices / "c:"));
    const auto entries = windowsEntries();
    EXPECT_TRUE(entries.contains("Kosticka.bmp"));
    EXPECT_TRUE(entries.contains("VAZOVOZ.INI"));
    EXPECT_FALSE(entries.contains("Barvy.bmp"));
    for (const auto& name : entries) {
        const auto size = std::filesystem::file_size(run.driveC() / "WINDOWS" / name);
        EXPECT_EQ(name.find("partial"), std::string::npos) << name;
        EXPECT_LE(size, std::uintmax_t{200 << 10}) << name;
    }
    EXPECT_NE(run.settingsFile().find("LastUpdate="), std::string::npos);
}

} // namespace
