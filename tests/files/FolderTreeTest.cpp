/*
 * Lists a folder with its subfolders, first through listTreeFiles and then through FileListing,
 * and compares names and order with trees built for the purpose. The helpers files() and symlink()
 * build below top(), and listed() returns the names, which join folders with '\' although the host
 * uses '/'. The tests cover order, links that lead back, the three limits, folders that cannot be
 * read, and the way from a listed name back to its host file.
 */
#include "platform/files/FileListing.h"
#include "platform/files/FolderTree.h"

#include "tests/files/DriveFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace files_test {
namespace {

using platform::FileMask;
using platform::TreeBounds;
using Names = std::vector<std::string>;

class FolderTreeTest : public DriveFixture {
protected:
    std::filesystem::path top() const { return driveC() / "Fotky"; }
    void files(const std::vector<std::string>& relative) const
    {
        for (const auto& path : relative)
            makeFile(top() / path);
    }
    void symlink(const std::string& link, const std::filesystem::path& target) const
    {
        // The target is stored as given, so a relative one such as ../b is resolved from the
        // folder the link lies in, not from top().
        std::filesystem::create_directories((top() / link).parent_path());
        std::filesystem::create_symlink(target, top() / link);
    }
    Names listed(std::string_view mask = "*.bmp", const TreeBounds& bounds = {}) const
    {
        Names names;
        for (const auto& file : platform::listTreeFiles(top(), FileMask(mask), bounds)) {
            // Joining with top() leaves an absolute host path as it is and puts a relative one
            // below the folder, so the check works for both.
            EXPECT_TRUE(std::filesystem::is_regular_file(top() / file.hostPath)) << file.hostPath;
            names.push_back(file.name);
        }
        return names;
    }
};

TEST_F(FolderTreeTest, FolderByFolderOwnFilesFirstSubfoldersInNameOrderDepthFirst)
{
    files({"b.bmp", "A.BMP", "Zeta/z.bmp", "alfa/x.bmp", "alfa/deep/y.bmp", "alfa/c.bmp", "alfa/Beta/q.bmp",
           ".skryte/h.bmp", "alfa/.git/g.bmp", ".tajna.bmp", "poznamka.txt", "alfa/deep/pic.jpg"});
    makeFolder(top() / "prazdna");
    // alfa before Zeta shows that case is ignored, since by byte value 'Z' comes before 'a'.
    // alfa\x.bmp before alfa\Beta shows that a folder's own files precede its subfolders even when
    // their names sort later.
    EXPECT_EQ(listed(), (Names{"A.BMP", "b.bmp", "alfa\\c.bmp", "alfa\\x.bmp", "alfa\\Beta\\q.bmp", "alfa\\deep\\y.bmp",
                               "Zeta\\z.bmp"}));
    EXPECT_EQ(listed("*.jpg;*.BMP"), (Names{"A.BMP", "b.bmp", "alfa\\c.bmp", "alfa\\x.bmp", "alfa\\Beta\\q.bmp",
                                            "alfa\\deep\\pic.jpg", "alfa\\deep\\y.bmp", "Zeta\\z.bmp"}));
    EXPECT_EQ(listed("*.txt"), Names{"poznamka.txt"});
}

TEST_F(FolderTreeTest, LinkLoopsAndFoldersMetAgainAreReadOnce)
{
    files({"a/1.bmp", "b/2.bmp"});
    makeFile(driveC() / "mimo" / "3.bmp");
    symlink("a/nahoru", ".."); // to an ancestor
    symlink("a/k_b", "../b");  // two links to each other
    symlink("b/k_a", "../a");
    symlink("smycka1", "smycka2"); // a link loop with no folder in it
    symlink("smycka2", "smycka1");
    symlink("a/sebe", ".");               // to itself
    symlink("venku", driveC() / "mimo");  // a folder outside the tree is a subfolder too
    symlink("nikam", driveC() / "nikde"); // to nothing
    // The walk enters a before b, and there k_b leads to b, so 2.bmp is listed under a\k_b. When b
    // itself comes up it has been read already and adds nothing; the links back to a and to the
    // top add nothing either.
    EXPECT_EQ(listed(), (Names{"a\\1.bmp", "a\\k_b\\2.bmp", "venku\\3.bmp"}));
}

TEST_F(FolderTreeTest, DepthFoldersAndFilesAreBounded)
{
    std::string path;
    // Level 0 puts two files in the top folder and each further level goes one folder deeper,
    // which makes 6 folders and 12 files.
    for (int level = 0; level <= 5; ++level) {
        files({path + "f.bmp", path + "g.bmp"});
        path += "d" + std::to_string(level + 1) + "/";
    }
    const Names whole{"f.bmp",
                      "g.bmp",
                      "d1\\f.bmp",
                      "d1\\g.bmp",
                      "d1\\d2\\f.bmp",
                      "d1\\d2\\g.bmp",
                      "d1\\d2\\d3\\f.bmp",
                      "d1\\d2\\d3\\g.bmp",
                      "d1\\d2\\d3\\d4\\f.bmp",
                      "d1\\d2\\d3\\d4\\g.bmp",
                      "d1\\d2\\d3\\d4\\d5\\f.bmp",
                      "d1\\d2\\d3\\d4\\d5\\g.bmp"};
    // The top folder is depth 0 but counts as one folder, so maxDepth 2 and maxFolders 3 both keep
    // three folders, that is 6 files. A limit of 5 files stops inside a folder, after d1\d2\f.bmp.
    // Bounds not named keep their defaults.
    const struct {
        TreeBounds bounds;
        std::size_t kept;
    } cases[] = {
        {{}, 12},
        {{.maxDepth = 0}, 2},
        {{.maxDepth = 2}, 6},
        {{.maxFolders = 1}, 2},
        {{.maxFolders = 3}, 6},
        {{.maxFiles = 5}, 5},
        {{.maxFiles = 1}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(listed("*.bmp", c.bounds), Names(whole.begin(), whole.begin() + c.kept))
            << c.bounds.maxDepth << " levels, " << c.bounds.maxFolders << " folders, " << c.bounds.maxFiles << " files";
    }
}

TEST_F(FolderTreeTest, AnUnreadableSubfolderIsPassedOverQuietly)
{
    files({"a.bmp", "zamceno/x.bmp", "zamceno/pod/y.bmp", "z/z.bmp"});
    // With the execute right alone a folder can be passed through by name but not listed, so
    // neither x.bmp nor the subfolder pod can be found.
    std::filesystem::permissions(top() / "zamceno", std::filesystem::perms::owner_exec);
    if (::access((top() / "zamceno").c_str(), R_OK) == 0)
        GTEST_SKIP() << "running with rights that read any folder";
    EXPECT_EQ(listed(), (Names{"a.bmp", "z\\z.bmp"}));
    // Without the read and write rights the files inside could not be listed and deleted
    // afterwards.
    std::filesystem::permissions(top() / "zamceno", std::filesystem::perms::owner_all);
}

// The listing that takes subfolders: names below the folder, host files that
// open without a folder read, and the folder's own mask in a path.
TEST_F(FolderTreeTest, AListingWithSubfoldersNamesFilesBelowTheFolder)
{
    files({"a.bmp", "Leto/b.bmp", "Leto/c.gif"});
    platform::FileListing listing(system(), "*.bmp");
    // The path is in lower case while the host folder is Fotky, so the lookup has to ignore case.
    listing.applyPathText("c:\\fotky");
    EXPECT_EQ(listing.names(), Names{"a.bmp"});
    listing.setSubfolders(true);
    EXPECT_EQ(listing.names(), (Names{"a.bmp", "Leto\\b.bmp"}));
    EXPECT_EQ(listing.hostFile(1), top() / "Leto" / "b.bmp");
    listing.applyPathText("c:\\fotky\\*.gif");
    EXPECT_EQ(listing.names(), Names{"Leto\\c.gif"}) << "the path's own mask wins";
    EXPECT_EQ(listing.hostFile(0), top() / "Leto" / "c.gif");
    // The one GIF lies in Leto, so the list is empty now, but the mask taken from the path stays
    // in force.
    listing.setSubfolders(false);
    EXPECT_TRUE(listing.names().empty());
    EXPECT_EQ(listing.mask(), "*.gif");
}

// Only a name whose host names hold a '\' keeps its host path of its own; every other one is told by its name.
TEST_F(FolderTreeTest, HostNamesWithABackslashOpenTheirOwnFiles)
{
    // On the host '\' is an ordinary character: a\b/c.bmp lies in a single folder named a\b,
    // a/b/c.bmp two folders down. Both are listed as a\b\c.bmp, so the name cannot tell which file
    // is meant.
    files({"a\\b/c.bmp", "a/b/c.bmp", "a/d\\e.bmp", "a/f.bmp"});
    // The pipe's name fits the mask, but it is no regular file and must not be listed.
    ASSERT_EQ(::mkfifo((top() / "a" / "pipe.bmp").c_str(), 0600), 0);
    makeFile(driveC() / "cil.bmp", "linked");
    symlink("a/odkaz.bmp", driveC() / "cil.bmp");
    platform::FileListing listing(system(), "*.bmp");
    listing.applyPathText("c:\\fotky");
    listing.setSubfolders(true);
    const struct {
        std::string name;
        std::filesystem::path host;
    } expected[] = {
        {"a\\d\\e.bmp", "a/d\\e.bmp"}, {"a\\f.bmp", "a/f.bmp"},       {"a\\odkaz.bmp", "a/odkaz.bmp"},
        {"a\\b\\c.bmp", "a/b/c.bmp"},  {"a\\b\\c.bmp", "a\\b/c.bmp"},
    };
    ASSERT_EQ(listing.count(), std::size(expected)) << testing::PrintToString(listing.names());
    for (std::size_t i = 0; i < listing.count(); ++i) {
        EXPECT_EQ(listing.name(i), expected[i].name) << i;
        EXPECT_EQ(listing.hostFile(i), top() / expected[i].host) << i;
    }
    // Index 4 is the second a\b\c.bmp. A copy that carried over the name alone would lead to the
    // file of index 3.
    const platform::FileListing copy(system(), listing);
    EXPECT_EQ(copy.hostFile(4), top() / "a\\b" / "c.bmp");
}

TEST_F(FolderTreeTest, AnUnreadableFolderCountsAsAFolderRead)
{
    files({"a.bmp", "b/b.bmp", "c/c.bmp"});
    std::filesystem::permissions(top() / "b", std::filesystem::perms::owner_exec);
    symlink("c/k_b", "../b");
    if (::access((top() / "b").c_str(), R_OK) == 0)
        GTEST_SKIP() << "running with rights that read any folder";
    // The top folder and b use up the two reads although b yields nothing, so c is reached with a
    // limit of 3. There the link k_b leads to b again and adds no file.
    EXPECT_EQ(listed("*.bmp", {.maxFolders = 2}), Names{"a.bmp"});
    EXPECT_EQ(listed("*.bmp", {.maxFolders = 3}), (Names{"a.bmp", "c\\c.bmp"}));
    std::filesystem::permissions(top() / "b", std::filesystem::perms::owner_all);
}

} // namespace
} // namespace files_test
