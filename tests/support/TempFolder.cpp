/*
 * Gives a test a folder of its own on disk and, through XDG_DATA_HOME, a data root inside it. The
 * settings methods all use one relative path below that folder and go through TempFolder to the
 * two free file functions. The environment variable belongs to the whole process, so TempDataRoot
 * objects that overlap must end in the reverse order of their creation.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace testing_support {

void writeFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open sets the stream's error state too, so a file that cannot be opened also ends
    // here.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {

// The settings file below the data home: the data root, drive C, its Windows directory.
std::filesystem::path settingsBelowHome()
{
    return std::filesystem::path("screensa") / "drive_c" / "WINDOWS" / "VAZOVOZ.INI";
}

} // namespace

TempFolder::TempFolder()
{
    // mkdtemp writes the chosen name over the X's in place, so it needs a writable string, and
    // path_ is taken only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "screensa-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // Tests make folders read-only to provoke failures; give the rights back first.
    for (auto it = std::filesystem::recursive_directory_iterator(
             path_, std::filesystem::directory_options::skip_permission_denied, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // Rights are added before the iterator moves on, because the next increment is what enters
        // this folder. Links are left out, since permissions() follows them and would change a
        // folder elsewhere.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    }
    // The walk yields only what lies below path_, so the folder itself gets its rights here.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::write(const std::filesystem::path& relative, const std::string& bytes) const
{
    const auto target = path_ / relative;
    writeFile(target, bytes);
    return target;
}

std::string TempFolder::read(const std::filesystem::path& relative) const { return readFile(path_ / relative); }

TempDataRoot::TempDataRoot()
{
    if (const char* old = std::getenv("XDG_DATA_HOME")) {
        previous_ = old;
        // Tells a variable that was set but empty from one that was not set, which the destructor
        // must remove again.
        hadPrevious_ = true;
    }
    ::setenv("XDG_DATA_HOME", folder_.path().c_str(), 1);
}

TempDataRoot::~TempDataRoot()
{
    if (hadPrevious_)
        ::setenv("XDG_DATA_HOME", previous_.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

std::filesystem::path TempDataRoot::root() const { return folder_.path() / "screensa"; }

std::filesystem::path TempDataRoot::settingsFile() const { return home() / settingsBelowHome(); }

std::string TempDataRoot::readSettings() const { return folder_.read(settingsBelowHome()); }

void TempDataRoot::writeSettings(const std::string& text) const { folder_.write(settingsBelowHome(), text); }

void TempDataRoot::addSetting(const std::string& key, const std::string& value) const
{
    std::string text = readSettings();
    // On a missing file, key "A" with value "1" gives "[Setup]\r\nA=1\r\n". A key already present
    // is not replaced: settingsValue would still find its earlier line.
    if (text.empty())
        text = "[Setup]\r\n";
    writeSettings(text + key + "=" + value + "\r\n");
}

} // namespace testing_support
