/*
 * Runs a probe program in a throwaway home folder and compares the files there before and after.
 * The test plants a Qt settings file, points the home and XDG variables at the folder, creates the
 * data root and takes the first snapshot. The probe inherits these variables, so they are set
 * before it starts, and the second snapshot is taken only once it has ended. The two maps then
 * show which files were added or altered.
 */
#include "platform/files/DataRootSetup.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Every file and link below the folder (links not followed), with its
// contents or its target.
std::map<std::string, std::string> snapshot(const fs::path& folder)
{
    // Keyed by full path, so two snapshots of the same folder can be compared entry by entry.
    // Folders themselves get no entry: an added empty folder goes unnoticed.
    std::map<std::string, std::string> entries;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        // Links are tested first because is_regular_file follows them: a link to a file would
        // otherwise be recorded with the file's contents instead of its target.
        if (it->is_symlink()) {
            entries[it->path().string()] = "-> " + fs::read_symlink(it->path()).string();
        } else if (it->is_regular_file()) {
            std::ifstream in(it->path(), std::ios::binary);
            entries[it->path().string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return entries;
}

// Sets the variables for the object's life.
class Environment {
public:
    explicit Environment(std::map<std::string, std::string> values) : values_(std::move(values))
    {
        for (const auto& [name, value] : values_) {
            // The old value is copied into a string before setenv, which may invalidate the
            // pointer getenv returned. A variable that was not set gets no entry in previous_, and
            // that absence tells the destructor to unset it.
            if (const char* old = std::getenv(name.c_str()))
                previous_[name] = old;
            ::setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~Environment()
    {
        for (const auto& [name, value] : values_) {
            if (const auto old = previous_.find(name); old != previous_.end())
                ::setenv(name.c_str(), old->second.c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    std::map<std::string, std::string> values_;
    std::map<std::string, std::string> previous_;
};

// Returns the probe's exit code, -1 when it could not be started or waited for, or 128 plus the
// signal's number when a signal ended it, such as 139 for signal 11.
int runProbe()
{
    char* arguments[] = {const_cast<char*>(STORES_NOTHING_PROBE), nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, STORES_NOTHING_PROBE, nullptr, nullptr, arguments, environ) != 0)
        return -1;
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Qt's colour dialog keeps its custom colours in the user's Qt settings
// unless the program prevents it; the program stores nothing but its
// settings file, and reads nothing of Qt's either.
TEST(StoresNothing, UsingTheColourChooserLeavesOnlyTheSettingsFileBehind)
{
    testing_support::TempFolder home;
    const fs::path config = home.path() / ".config";
    // 4294901760 is 0xFFFF0000, an opaque red. If the probe's dialog read this file, its first
    // custom colour would be red and not white, and the probe would return 11.
    const std::string otherProgramsColours = "[Qt]\ncustomColors\\0=4294901760\n";
    home.write(".config/QtProject.conf", otherProgramsColours);

    Environment environment({{"HOME", home.path().string()},
                             {"XDG_CONFIG_HOME", config.string()},
                             {"XDG_CACHE_HOME", (home.path() / ".cache").string()},
                             {"XDG_DATA_HOME", (home.path() / ".local/share").string()},
                             {"QT_QPA_PLATFORM", "offscreen"}});
    // Done before the first snapshot, so that whatever this creates does not count as added by the
    // probe.
    platform::createDataRootIfMissing({});
    const auto before = snapshot(home.path());

    ASSERT_EQ(runProbe(), 0) << "10: no chooser, 11: custom colours not white at the start, 12: not saved";

    const auto after = snapshot(home.path());
    const std::string settingsFile = (home.path() / ".local/share/screensa/drive_c/WINDOWS/VAZOVOZ.INI").string();
    std::vector<std::string> added, changed;
    for (const auto& [path, contents] : after) {
        const auto old = before.find(path);
        if (old == before.end())
            added.push_back(path);
        else if (old->second != contents)
            changed.push_back(path);
    }
    EXPECT_EQ(added, std::vector<std::string>{settingsFile});
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(changed.empty()) << changed.front();
    EXPECT_EQ(home.read(".config/QtProject.conf"), otherProgramsColours);
}

} // namespace
