#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// Writes the bytes to the file, making its folders; throws when it cannot.
void writeFile(const std::filesystem::path& file, const std::string& bytes);
// The file's bytes; empty when there is no such file.
std::string readFile(const std::filesystem::path& file);

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes a file below the folder (making its folders) and returns its path.
    std::filesystem::path write(const std::filesystem::path& relative, const std::string& bytes) const;
    std::string read(const std::filesystem::path& relative) const;

private:
    std::filesystem::path path_;
};

// Points XDG_DATA_HOME at a temporary folder for the object's life, so the
// program's data root (and with it drive C and the Windows directory) is the
// test's own. The previous value comes back afterwards.
class TempDataRoot {
public:
    TempDataRoot();
    ~TempDataRoot();
    TempDataRoot(const TempDataRoot&) = delete;
    TempDataRoot& operator=(const TempDataRoot&) = delete;

    const std::filesystem::path& home() const { return folder_.path(); }
    // $XDG_DATA_HOME/screensa
    std::filesystem::path root() const;
    // The settings file in drive C's Windows directory, and its whole text
    // (empty while there is none).
    std::filesystem::path settingsFile() const;
    std::string readSettings() const;
    void writeSettings(const std::string& text) const;
    // Adds the line "key=value" at the end, below a "[Setup]" line that
    // starts a file that is empty or missing.
    void addSetting(const std::string& key, const std::string& value) const;

private:
    TempFolder folder_;
    std::string previous_;
    bool hadPrevious_ = false;
};

} // namespace testing_support
