/*
 * Turns drive-letter path texts into host paths and back, and keeps the current drive with one
 * current folder for each letter. A text is parsed, joined to the drive's current folder unless it
 * starts at the root, freed of dots, and then looked up name by name from the drive's root.
 * Resolving changes no state; entering a resolved folder does, and it moves the host's current
 * folder, which the whole process shares, along with it.
 */
#include "platform/files/DosFileSystem.h"

#include "platform/base/Errors.h"
#include "platform/files/HostErrors.h"
#include "platform/files/HostLookup.h"
#include "platform/files/PathPrefix.h"
#include "platform/files/PathText.h"

#include <cerrno>
#include <system_error>

namespace platform {

namespace {
std::size_t slotOf(char drive) { return static_cast<std::size_t>(drive - 'A'); }

// Applies "." and ".." to the names; ".." at the root stays at the root.
std::vector<std::string> applyDots(std::vector<std::string> start, const std::vector<std::string>& names)
{
    // Works on the text alone, before any lookup: from {pics, old} the names {.., new} give {pics,
    // new}, and "old" need not exist any more.
    for (const auto& name : names) {
        if (name == ".")
            continue;
        if (name == "..") {
            if (!start.empty())
                start.pop_back();
            continue;
        }
        start.push_back(name);
    }
    return start;
}

// Links are resolved so that two spellings of one folder compare equal; a path that cannot be
// resolved is only tidied as text.
std::filesystem::path canonicalOrNormal(const std::filesystem::path& path)
{
    std::error_code error;
    auto canonical = std::filesystem::canonical(path, error);
    if (error)
        return path.lexically_normal();
    return canonical;
}
} // namespace

DosFileSystem::DosFileSystem(DriveTable drives) : drives_(std::move(drives))
{
    // Every slot gets its own letter and an empty host path, which stays until a folder on that
    // drive is entered.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        currentFolders_[slotOf(letter)] = DosPath{letter, {}, {}};
    std::error_code error;
    const auto hostCurrent = std::filesystem::current_path(error);
    if (!error) {
        if (auto found = fromHost(hostCurrent)) {
            currentDrive_ = found->drive;
            currentFolders_[slotOf(found->drive)] = std::move(*found);
            return;
        }
    }
    // No drive holds the host's current folder, so the current drive keeps its initial C. Its host
    // path is filled in only when the folder is there; the host's own current folder is not moved.
    if (const auto root = drives_.target('C'); root && std::filesystem::is_directory(*root, error))
        currentFolders_[slotOf('C')].host = *root;
}

const DosPath& DosFileSystem::currentFolder(char drive) const
{
    if (drive >= 'a' && drive <= 'z')
        drive = static_cast<char>(drive - 32);
    if (drive < 'A' || drive > 'Z')
        throw PathError::invalidDrive();
    return currentFolders_[slotOf(drive)];
}

DosPath DosFileSystem::resolveFolder(std::string_view text) const { return resolve(text, Want::Folder).path; }

DosPath DosFileSystem::resolveFile(std::string_view text) const { return resolve(text, Want::File).path; }

DosFileSystem::Entry DosFileSystem::resolveEntry(std::string_view text) const { return resolve(text, Want::Either); }

DosFileSystem::Entry DosFileSystem::resolve(std::string_view text, Want want) const
{
    const PathText parsed = PathText::parse(text);
    const char drive = parsed.drive.value_or(currentDrive_);
    // Asking for the root comes first, so a missing link or medium is raised before any name is
    // looked up.
    DosPath result{drive, {}, drives_.root(drive)};
    // Only the names of the current folder are used, not its host path: the walk starts at the
    // root again, so a folder removed since it was entered is noticed.
    const std::vector<std::string> start = parsed.fromRoot ? std::vector<std::string>{} : currentFolder(drive).names;
    const std::vector<std::string> names = applyDots(start, parsed.names);
    if (names.empty()) {
        if (want == Want::File)
            throw PathError::invalidFileName();
        return Entry{std::move(result), true};
    }
    // "c:\pics\" names a folder, whatever it is asked for.
    const bool lastMayBeFolder = want != Want::File || parsed.endsWithSeparator;
    const bool lastMayBeFile = want != Want::Folder && !parsed.endsWithSeparator;
    bool lastIsFolder = true;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const bool last = i + 1 == names.size();
        // Names before the last must be folders; only the last may be a file.
        const auto found = findEntry(result.host, names[i], !last || lastMayBeFolder, last && lastMayBeFile);
        if (!found)
            throw PathError::invalidFileName();
        result = result.child(found->storedName);
        lastIsFolder = found->kind == EntryKind::Folder;
    }
    // Reached when a file was wanted but the text ended in a separator: "c:\pics\" finds the
    // folder and is then refused.
    if (want == Want::File && lastIsFolder)
        throw PathError::invalidFileName();
    return Entry{std::move(result), lastIsFolder};
}

std::optional<DosPath> DosFileSystem::fromHost(const std::filesystem::path& hostFolder) const
{
    const auto wanted = canonicalOrNormal(std::filesystem::absolute(hostFolder));
    std::optional<DosPath> best;
    std::size_t bestLength = 0;
    for (const char letter : drives_.letters()) {
        const auto root = drives_.target(letter);
        std::error_code error;
        if (!root || !std::filesystem::is_directory(*root, error))
            continue;
        const auto length = prefixLength(canonicalOrNormal(*root), wanted);
        if (!length || (best && *length <= bestLength))
            continue;
        // Starts from the target as the table gives it and adds the parts beyond the matched
        // prefix, so names and host path grow together.
        DosPath path{letter, {}, *root};
        std::size_t skipped = 0;
        for (const auto& part : wanted) {
            if (skipped++ < *length || part.empty())
                continue;
            path = path.child(part.string());
        }
        best = std::move(path);
        bestLength = *length;
    }
    return best;
}

void DosFileSystem::enter(const DosPath& folder)
{
    if (folder.drive < 'A' || folder.drive > 'Z')
        throw PathError::invalidDrive();
    if (folder.host.empty())
        throw InOutError(noMediumErrorCode);
    std::error_code error;
    // The host moves first; the members change only after it agreed, so a refusal leaves drive and
    // folder as they were.
    std::filesystem::current_path(folder.host, error);
    if (error) {
        if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
            throw PathError::invalidFileName();
        throwHostError(error, false);
    }
    currentDrive_ = folder.drive;
    currentFolders_[slotOf(folder.drive)] = folder;
}

} // namespace platform
