#pragma once

#include "platform/files/DosFileSystem.h"
#include "platform/files/FileMask.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A file list box's data: folder, mask and the sorted bare names of the folder's matching regular, unhidden files.
// Listed only when folder or mask is set, so later changes go unseen; starts on the current folder. With subfolders
// it holds the files below too, named by path ("2024\Leto\a.bmp").
namespace platform {

class FileListing {
public:
    FileListing(DosFileSystem& system, std::string_view mask = "*.*");
    // The same folder, mask and names as `other`, over `system`, listed again only when asked.
    FileListing(DosFileSystem& system, const FileListing& other);
    // Takes the folder, mask and names of `other`; its system stays.
    void takeContents(FileListing&& other);

    // Applies a typed path (empty changes nothing): the last part is a folder, a mask (with '*' or '?'; several
    // joined by ';') or an existing file, whose folder is taken; the folder is entered. Errors come before any change.
    void applyPathText(std::string_view text);
    // Enters a folder already resolved (handed on by a folder list).
    void setFolder(const DosPath& folder);
    void setMask(std::string_view mask);
    // Lists the folder again when the choice changes.
    void setSubfolders(bool subfolders);
    // The mask, the choice of subfolders and then the typed path at once, listed once: where setMask(),
    // applyPathText() and setSubfolders() in that order end. A path that fails leaves what setMask() alone makes.
    void choose(std::string_view mask, bool subfolders, std::string_view pathText);
    bool subfolders() const { return subfolders_; }

    const DosPath& folder() const { return folder_; }
    // The system's form: "C:\", "C:\Obrazky".
    std::string folderText() const { return folder_.text(); }
    const std::string& mask() const { return mask_.text(); }

    std::size_t count() const { return names_.size(); }
    const std::string& name(std::size_t index) const { return names_.at(index); }
    const std::vector<std::string>& names() const { return names_; }
    // The host file of an entry, as the listing found it: opening it reads no folder.
    std::filesystem::path hostFile(std::size_t index) const;

private:
    // A name's host path below the folder where the name does not tell it: a host name holding a '\'.
    using OddHostPath = std::pair<std::size_t, std::filesystem::path>;
    struct Listed {
        std::vector<std::string> names;
        // With subfolders every other name's host path is the name with '/' for '\', so only these are held.
        std::vector<OddHostPath> oddHostPaths;
    };
    Listed list(const std::filesystem::path& folder, const FileMask& mask) const;
    void keep(Listed listed);
    void take(const DosPath& folder, FileMask mask);

    DosFileSystem& system_;
    DosPath folder_;
    FileMask mask_;
    bool subfolders_ = false;
    std::vector<std::string> names_;
    std::vector<OddHostPath> oddHostPaths_;
};

// A typed path's folder (an existing file's folder) and, when its last part is a mask, that mask. Errors come before
// anything changes; the folder is not entered.
struct TypedPath {
    DosPath folder;
    std::optional<FileMask> mask;
};
TypedPath resolveTypedPath(const DosFileSystem& system, std::string_view text);

// The ordinary files of a host folder matching a mask, sorted by
// compareNames(). An unreadable folder lists as empty.
std::vector<std::string> listMatchingFiles(const std::filesystem::path& folder, const FileMask& mask);

} // namespace platform
