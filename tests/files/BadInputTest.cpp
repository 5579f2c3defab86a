/*
 * Feeds malformed and random path texts to a file list and a folder list on the fixture's drives
 * and compares the resulting error message, or its absence, with what is allowed. Each text meets
 * a new system that starts at the root of C:, so one text cannot influence the next. A fixed table
 * covers chosen odd shapes, and a seeded generator adds mixtures of the same characters.
 */
#include "platform/base/Errors.h"
#include "platform/files/FileListing.h"
#include "platform/files/FolderList.h"
#include "tests/files/DriveFixture.h"

#include <random>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace files_test {
namespace {

// Whatever the text, applying it either works or raises one of the program's
// errors; it never crashes, hangs or throws anything else.
class BadInputTest : public DriveFixture {
protected:
    BadInputTest()
    {
        makeFolder(driveC() / "Obrazky" / "a*b");
        makeFile(driveC() / "Obrazky" / "x.bmp");
        // Links that trip a path walk: loop names itself, ping and pong name each other, and self
        // leads back to the root of C:, so a path can repeat it.
        std::filesystem::create_directory_symlink("loop", driveC() / "loop");
        std::filesystem::create_directory_symlink(".", driveC() / "self");
        std::filesystem::create_directory_symlink("ping", driveC() / "pong");
        std::filesystem::create_directory_symlink("pong", driveC() / "ping");
    }

    // "" when the file list takes the text, otherwise the error's message.
    std::string fileListOutcome(const std::string& text)
    {
        // Must come before restartSystem, which takes its current folder from the host's; an
        // earlier text may have moved that.
        std::filesystem::current_path(driveC());
        platform::FileListing files(restartSystem(), "*.BMP");
        return errorOf([&] { files.applyPathText(text); });
    }

    std::string folderListOutcome(const std::string& text)
    {
        std::filesystem::current_path(driveC());
        platform::FolderList folders(restartSystem());
        return errorOf([&] { folders.setFolderText(text); });
    }
};

TEST_F(BadInputTest, OddTextsGiveADefinedResult)
{
    std::string longName(300, 'n');
    std::string dots;
    for (int i = 0; i < 200; ++i)
        dots += "..\\";
    // Grows to 3 + 2000 * 5 = 10003 characters, though each step names the same folder.
    std::string deepSelf = "c:\\";
    for (int i = 0; i < 2000; ++i)
        deepSelf += "self\\";
    // The explicit length keeps the zero character inside a text; without it the string would end
    // at c:\obr.
    const std::pair<std::string, std::string> cases[] = {
        {std::string(255, '\\'), ""},
        {"c:" + std::string(255, '\\'), ""},
        {dots, ""},
        {"c:\\" + dots + "obrazky", ""},
        {std::string("c:\\obr\0azky", 11), "Invalid filename"},
        {std::string(1, '\0'), "Invalid filename"},
        {"c:\\obrazky\\a*b", ""}, // a mask as the last part
        {"c:\\obrazky\\a*b\\x", "Invalid filename"},
        {"c:\\a*b\\obrazky", "Invalid filename"},
        {"c:\\loop", "Invalid filename"},
        {"c:\\loop\\x", "Invalid filename"},
        {"c:\\ping\\pong", "Invalid filename"},
        {deepSelf, "Invalid filename"}, // longer than the host takes
        {"c:\\" + longName, "Invalid filename"},
        {"::::", "Invalid filename"},
        {"c:\\\xFF\xFE", "Invalid filename"},
        {"*", ""},
        {"?:\\", "Invalid filename"},
        {";", "Invalid filename"},
    };
    for (const auto& [text, outcome] : cases)
        EXPECT_EQ(fileListOutcome(text), outcome)
            << "path text of " << text.size() << " characters: " << text.substr(0, 60);
}

TEST_F(BadInputTest, RandomTextsNeverEscapeTheErrorKinds)
{
    // The fixed seed repeats the same texts on each run, so a failure can be reproduced. Lengths
    // run from 0 to 39, and picking single bytes can split the two-byte letter at the alphabet's
    // end.
    std::mt19937 random(1998);
    const std::string alphabet = "cC:\\/.*?;aboOBRAZKYselfloop \xC4\x8D";
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i)
            text.push_back(alphabet[random() % alphabet.size()]);
        const auto known = testing::AnyOf("", "Invalid filename", "Invalid drive", "I/O error 21");
        EXPECT_THAT(fileListOutcome(text), known) << text;
        EXPECT_THAT(folderListOutcome(text), known) << text;
    }
}

} // namespace
} // namespace files_test
