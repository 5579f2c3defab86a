// Any text as a typed path, handed to a file list and a folder list on a small
// drive table: each either raises one of the program's errors and changes
// nothing, or ends on a folder that is there, inside its drive's root, with
// lines and names that agree with it. The text is split at line ends into a
// few steps, so later paths start from where earlier ones left the lists.
#include "platform/base/Errors.h"
#include "platform/files/DosFileSystem.h"
#include "platform/files/DriveTable.h"
#include "platform/files/FileListing.h"
#include "platform/files/FolderList.h"
#include "platform/base/NameFolding.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The drives: c: with a few folders and bitmaps, d: a second disk, e: a
// link whose target is missing (no medium).
struct Drives {
    fs::path top;
    std::unique_ptr<platform::DosFileSystem> system;
    platform::DosPath start;
};

// Made once for the run; libFuzzer calls the target many times.
Drives* drives = nullptr;

// The folder the fuzzer was started in. Entering a folder changes the
// process's current folder, but libFuzzer finds relative corpus folders,
// job logs and artifacts from the current folder between inputs (and its
// -jobs workers start there), so each input ends back here.
int startFolder = -1;

// The command line with "-artifact_prefix=<start folder>/" put first: a
// crash inside an input, in the drive tree, then leaves its artifact in the
// start folder rather than in the tree. A prefix given later still rules.
std::vector<std::string> arguments;
std::vector<char*> argumentPointers;

void putArtifactsInTheStartFolder(int* argc, char*** argv)
{
    arguments.assign(*argv, *argv + *argc);
    arguments.insert(arguments.begin() + 1, "-artifact_prefix=" + fs::current_path().string() + "/");
    for (std::string& argument : arguments)
        argumentPointers.push_back(argument.data());
    argumentPointers.push_back(nullptr);
    *argc = static_cast<int>(arguments.size());
    *argv = argumentPointers.data();
}

void backToTheStartFolder() { require(::fchdir(startFolder) == 0); }

void makeFile(const fs::path& file)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "BM";
}

void removeDrives()
{
    std::error_code ignored;
    backToTheStartFolder();
    fs::remove_all(drives->top, ignored);
    delete drives;
    drives = nullptr;
}

std::vector<std::string_view> stepsOf(std::string_view text)
{
    std::vector<std::string_view> steps;
    while (steps.size() < 3) {
        const auto end = text.find('\n');
        if (end == std::string_view::npos)
            break;
        steps.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    steps.push_back(text);
    return steps;
}

bool insideDrive(const platform::DosPath& folder)
{
    const auto root = drives->system->drives().target(folder.drive);
    if (!root)
        return false;
    fs::path expected = *root;
    for (const auto& name : folder.names)
        expected /= name;
    return folder.host == expected && fs::is_directory(folder.host);
}

struct LineSnapshot {
    std::string text;
    int depth;
    platform::FolderLineKind kind;
    bool operator==(const LineSnapshot&) const = default;
};

std::vector<LineSnapshot> snapshot(const platform::FolderList& list)
{
    std::vector<LineSnapshot> lines;
    for (const auto& line : list.lines())
        lines.push_back({line.text, line.depth, line.kind});
    return lines;
}

void checkFolderList(const platform::FolderList& list)
{
    const auto& folder = list.folder();
    require(insideDrive(folder));
    const std::string text = list.folderText();
    require(text == platform::lowerCaseText(text));
    require(text.size() >= 3 && text[1] == ':' && text[2] == '\\');
    require(folder.isRoot() == (text.size() == 3));
    require(text.back() != '\\' || folder.isRoot());

    const auto& lines = list.lines();
    const std::size_t depth = folder.names.size();
    require(list.currentLine() == depth && lines.size() > depth);
    require(lines[0].text == text.substr(0, 3));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        require(line.text == platform::lowerCaseText(line.text) && !line.text.empty());
        if (i < depth) {
            require(line.depth == static_cast<int>(i) && line.kind == platform::FolderLineKind::Open);
        } else if (i == depth) {
            require(line.depth == static_cast<int>(i) && line.kind == platform::FolderLineKind::Current);
            require(line.folder == folder);
        } else {
            require(line.depth == static_cast<int>(depth) + 1 && line.kind == platform::FolderLineKind::Closed);
            require(line.text.front() != '.');
            require(line.folder.parent() == folder && insideDrive(line.folder));
            require(platform::compareNames(lines[i - 1].text, line.text) <= 0 || i == depth + 1);
        }
    }
}

void checkFileListing(const platform::FileListing& files)
{
    require(insideDrive(files.folder()));
    const platform::FileMask mask(files.mask());
    const auto& names = files.names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        require(mask.matches(names[i]) && names[i].front() != '.');
        require(fs::is_regular_file(files.folder().host / names[i]));
        require(i == 0 || platform::compareNames(names[i - 1], names[i]) < 0);
    }
}

void stepFolderList(platform::FolderList& list, std::string_view text)
{
    const platform::DosPath before = list.folder();
    const auto linesBefore = snapshot(list);
    try {
        list.setFolderText(text);
    } catch (const platform::Error&) {
        require(list.folder() == before && snapshot(list) == linesBefore);
        return;
    }
    checkFolderList(list);
    if (text.empty())
        require(list.folder() == before);
}

void stepFileListing(platform::FileListing& files, std::string_view text)
{
    const platform::DosPath before = files.folder();
    const std::string maskBefore = files.mask();
    const auto namesBefore = files.names();
    try {
        files.applyPathText(text);
    } catch (const platform::Error&) {
        require(files.folder() == before && files.mask() == maskBefore && files.names() == namesBefore);
        return;
    }
    checkFileListing(files);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    startFolder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    require(startFolder >= 0);
    putArtifactsInTheStartFolder(argc, argv);
    std::string pattern = (fs::temp_directory_path() / "screensa-path-fuzz-XXXXXX").string();
    require(mkdtemp(pattern.data()) != nullptr);
    drives = new Drives{fs::path(pattern), nullptr, {}};
    const fs::path& top = drives->top;
    makeFile(top / "drive_c" / "WINDOWS" / "Pruhy.bmp");
    makeFile(top / "drive_c" / "WINDOWS" / "vazovoz.ini");
    makeFile(top / "drive_c" / "Obrazky" / "Zima" / "Snih.BMP");
    makeFile(top / "drive_c" / "Obrazky" / "a;b.bmp");
    makeFile(top / "drive_c" / "Obrazky" / ".skryty.bmp");
    fs::create_directories(top / "drive_c" / "Obrazky" / ".skryta");
    fs::create_directories(top / "drive_c" / "Léto" / "Čáp");
    fs::create_directories(top / "drive_c" / "obrazky2");
    makeFile(top / "disk_d" / "x.bmp");
    fs::create_directories(top / "dosdevices");
    fs::create_directory_symlink("../drive_c", top / "dosdevices" / "c:");
    fs::create_directory_symlink("../disk_d", top / "dosdevices" / "d:");
    fs::create_directory_symlink("../floppy", top / "dosdevices" / "e:");

    fs::current_path(top / "drive_c" / "WINDOWS");
    drives->system = std::make_unique<platform::DosFileSystem>(platform::DriveTable(top / "dosdevices"));
    drives->start = drives->system->currentFolder();
    std::atexit(removeDrives);
    backToTheStartFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    drives->system->enter(drives->start);
    platform::FolderList list(*drives->system);
    platform::FileListing files(*drives->system, "*.bmp");
    for (const auto step : stepsOf(text)) {
        stepFolderList(list, step);
        stepFileListing(files, step);
    }
    backToTheStartFolder();
    return 0;
}
