/*
 * Checks how a typed name finds an entry in a real folder. The exact spelling is preferred, then
 * the first entry in name order that differs only in case, and a filter can turn entries down. The
 * folders hold names that differ in nothing but case, so the tests need a file system that tells
 * them apart.
 */
#include "platform/base/NameLookup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/base/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::findNameIgnoringCase;

TEST(NameLookup, ExactSpellingWinsThenTheFirstInNameOrder)
{
    const testing_support::TempFolder folder;
    for (const char* name : {"vazovoz.ini", "Vazovoz.ini", "VAZOVOZ.INI", "čáp.bmp", "ČÁP.bmp", "other"})
        folder.write(name, "x");
    // "VaZoVoZ.InI" has three candidates and gets "VAZOVOZ.INI", since capitals come first among
    // equal letters. "cap.bmp" finds nothing because an accent is part of the name.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"Vazovoz.ini", "Vazovoz.ini"}, {"vazovoz.ini", "vazovoz.ini"}, {"VaZoVoZ.InI", "VAZOVOZ.INI"},
        {"Čáp.BMP", "ČÁP.bmp"},         {"cap.bmp", std::nullopt},      {"OTHER", "other"},
        {"missing", std::nullopt},
    };
    for (const auto& [typed, found] : cases)
        EXPECT_EQ(findNameIgnoringCase(folder.path(), typed), found) << typed;
}

TEST(NameLookup, OnlyEntriesTheFilterTakesAreFound)
{
    const testing_support::TempFolder folder;
    folder.write("obrazky", "a file");
    fs::create_directory(folder.path() / "Obrazky");
    fs::create_directory(folder.path() / "OBRAZKY");
    const auto folders = [](const fs::path& entry) { return fs::is_directory(entry); };
    // The exact name is a file, so the first folder in name order wins.
    EXPECT_EQ(findNameIgnoringCase(folder.path(), "obrazky", folders), "OBRAZKY");
    // A filter that refuses everything drops even the exact spelling.
    EXPECT_EQ(findNameIgnoringCase(folder.path(), "obrazky", [](const fs::path&) { return false; }), std::nullopt);
    std::vector<fs::path> asked;
    findNameIgnoringCase(folder.path(), "Obrazky", [&](const fs::path& entry) {
        asked.push_back(entry);
        return true;
    });
    // Looks at the last path asked about, which leaves the search free to ask about other entries
    // before it.
    EXPECT_EQ(asked.back(), folder.path() / "Obrazky") << "the filter sees each entry's full path";
}

TEST(NameLookup, NamesThatCannotNameAnEntryNeverMatch)
{
    const testing_support::TempFolder folder;
    // The file a/b really exists, so joining the typed name to the folder would find it; "." and
    // ".." would be found that way too.
    folder.write("a/b", "x");
    for (const std::string& name :
         {std::string(), std::string("."), std::string(".."), std::string("a/b"), std::string("a\0b", 3)})
        EXPECT_EQ(findNameIgnoringCase(folder.path(), name), std::nullopt) << name;
}

TEST(NameLookup, FolderThatCannotBeReadIsSearchedForTheExactNameOnly)
{
    const testing_support::TempFolder folder;
    // The child may run as another user and must be able to pass through this folder.
    fs::permissions(folder.path(), fs::perms::all);
    const fs::path locked = folder.path() / "locked";
    folder.write("locked/Obrazky", "x");
    // Execute without read permission lets a process reach a name it knows but not list the
    // folder, so another spelling cannot be discovered.
    fs::permissions(locked, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
    // Root could list the folder regardless, hence the ordinary user.
    const bool passed = testing_support::passesInChild(
        [&] {
            return findNameIgnoringCase(locked, "Obrazky") == "Obrazky" && !findNameIgnoringCase(locked, "obrazky") &&
                   !findNameIgnoringCase(locked, "missing") &&
                   !findNameIgnoringCase(locked, "Obrazky", [](const fs::path&) { return false; });
        },
        true);
    EXPECT_TRUE(passed);
}

} // namespace
