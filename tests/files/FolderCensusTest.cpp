/*
 * Counts the pictures in a small photo folder with takeCensus and compares the answer with numbers
 * known from the files made. The fixture lays out the same tree for each test; question() sets
 * what is asked, census() asks it about top(), and firstNames() turns the paths of the answer into
 * names relative to that folder. The last test calls takeCensus directly, because it needs a
 * folder other than top() and a cancel flag that is already set.
 */
#include "platform/files/FolderCensus.h"

#include "tests/files/DriveFixture.h"

#include <gtest/gtest.h>

namespace files_test {
namespace {

using platform::CensusQuestion;
using platform::FileMask;
using Counts = std::vector<std::size_t>;
using Names = std::vector<std::string>;

class FolderCensusTest : public DriveFixture {
protected:
    FolderCensusTest()
    {
        // At the top level this gives 2 JPEG, 1 HEIF, 1 PNG and 1 bitmap. With subfolders,
        // leto/f.jpg and leto/hory/h.jpg raise JPEG to 4 and leto/g.HEIF raises HEIF to 2.
        for (const char* name : {"b.jpg", "A.JPEG", "c.heic", "d.png", "e.bmp", "poznamka.txt", ".skryta.jpg",
                                 "leto/f.jpg", "leto/g.HEIF", "leto/hory/h.jpg", ".git/i.jpg"})
            makeFile(top() / name);
        makeFolder(top() / "prazdna.jpg"); // a folder is no picture, whatever its name
    }

    std::filesystem::path top() const { return driveC() / "Fotky"; }

    static CensusQuestion question(std::string_view mask, bool subfolders = false)
    {
        CensusQuestion asked;
        asked.mask = FileMask(mask);
        // JPEG, HEIF, PNG, bitmaps.
        asked.kinds = {FileMask("*.jpg;*.jpeg"), FileMask("*.heic;*.heif"), FileMask("*.png"), FileMask("*.bmp")};
        asked.subfolders = subfolders;
        // Fewer than the six files that *.* takes, so that case shows the list of names cut at
        // three while the count goes on.
        asked.firstFew = 3;
        return asked;
    }

    platform::FolderCensus census(const CensusQuestion& asked) const
    {
        const std::atomic<bool> cancelled = false;
        auto taken = platform::takeCensus(top(), asked, cancelled);
        EXPECT_TRUE(taken.has_value());
        // A missing answer has already failed the expectation above; the empty census keeps the
        // test from reading an empty optional.
        return taken.value_or(platform::FolderCensus{});
    }

    Names firstNames(const platform::FolderCensus& taken) const
    {
        Names names;
        for (const auto& path : taken.firstMatching) {
            EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
            names.push_back(std::filesystem::relative(path, top()).string());
        }
        return names;
    }
};

TEST_F(FolderCensusTest, CountsEachKindAndWhatTheMaskTakesInTheSaversOrder)
{
    const struct {
        const char* mask;
        bool subfolders;
        std::size_t matching;
        Counts kinds;
        Names first;
    } cases[] = {
        // The default mask takes no photo, yet every kind is counted.
        {"*.BMP", false, 1, {2, 1, 1, 1}, {"e.bmp"}},
        {"*.jpg;*.jpeg", false, 2, {2, 1, 1, 1}, {"A.JPEG", "b.jpg"}},
        {"*.gif", false, 0, {2, 1, 1, 1}, {}},
        {"*.*", false, 6, {2, 1, 1, 1}, {"A.JPEG", "b.jpg", "c.heic"}},
        // Subfolders: the folder's own files first, then each subfolder's, hidden ones passed over.
        {"*.jpg;*.jpeg", true, 4, {4, 2, 1, 1}, {"A.JPEG", "b.jpg", "leto/f.jpg"}},
        {"*.heif;*.heic", true, 2, {4, 2, 1, 1}, {"c.heic", "leto/g.HEIF"}},
    };
    for (const auto& c : cases) {
        const auto taken = census(question(c.mask, c.subfolders));
        EXPECT_EQ(taken.matching, c.matching) << c.mask << " " << c.subfolders;
        // The counts stand in the order of the kinds in question(), so index 0 is JPEG.
        EXPECT_EQ(taken.kindCounts, c.kinds) << c.mask << " " << c.subfolders;
        EXPECT_EQ(firstNames(taken), c.first) << c.mask << " " << c.subfolders;
    }
}

TEST_F(FolderCensusTest, KeepsTheSaversWalkBounds)
{
    auto asked = question("*.jpg", true);
    asked.bounds.maxDepth = 1;
    auto taken = census(asked);
    EXPECT_EQ(taken.matching, 2u) << "leto/hory is below the depth";
    // The JPEG kind takes *.jpeg too, so A.JPEG joins b.jpg and leto/f.jpg.
    EXPECT_EQ(taken.kindCounts[0], 3u);

    // The depth goes back to its default so that the file limit alone acts: three files match
    // *.jpg, one more than the limit.
    asked.bounds.maxDepth = platform::TreeBounds{}.maxDepth;
    asked.bounds.maxFiles = 2;
    taken = census(asked);
    EXPECT_EQ(taken.matching, 2u) << "the saver lists no more";
    EXPECT_EQ(taken.kindCounts[0], 4u) << "the kinds are counted beyond the saver's list";
}

TEST_F(FolderCensusTest, AnUnreadableFolderHoldsNothingAndACancelledCensusGivesNothing)
{
    const std::atomic<bool> cancelled = false;
    const auto missing = platform::takeCensus(top() / "nikde", question("*.*", true), cancelled);
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->matching, 0u);
    EXPECT_EQ(missing->kindCounts, Counts(4, 0));

    // A cancelled census has no answer at all, unlike the missing folder, whose answer is a census
    // of zeros.
    const std::atomic<bool> cancelledAlready = true;
    for (const bool subfolders : {false, true})
        EXPECT_FALSE(platform::takeCensus(top(), question("*.*", subfolders), cancelledAlready).has_value());
}

} // namespace
} // namespace files_test
