#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/ProfileFile.h"

// The settings file by section and key. Making one touches no file; every read reads the file afresh and every
// write goes to disk at once, so there is nothing to flush when it goes.
namespace settings {

class SettingsFile {
public:
    // A bare name ("VAZOVOZ.INI") lives in the Windows directory, found there
    // without regard to case; a name with a folder is used as it is.
    explicit SettingsFile(std::string fileName);

    // The key's text (at most 255 characters), or the default when it is missing.
    std::string readString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // The key's text as an integer (parseInteger), or the default when it is missing or no integer.
    std::int32_t readInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const;
    // Any integer but 0 is true; the default when the key is missing or no integer.
    bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;
    // Whether the section holds the key, whatever its value.
    bool holdsKey(std::string_view section, std::string_view key) const;

    // One save: while it lives no other save of the file runs, in any process, so
    // its keys never mix with another save's. Readers never wait; it may outlive the SettingsFile.
    class SaveSession {
    public:
        SaveSession(const SaveSession&) = delete;
        SaveSession& operator=(const SaveSession&) = delete;

    private:
        friend class SettingsFile;
        explicit SaveSession(std::shared_ptr<platform::ProfileSave> save) : save_(std::move(save)) {}
        std::shared_ptr<platform::ProfileSave> save_;
    };
    // Waits for a running save of the file to end; throws platform::WriteError
    // when the file cannot be saved at all. One session at a time.
    [[nodiscard]] SaveSession beginSave();

    // Each throws platform::WriteError when the file cannot be written.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, std::int32_t value);
    void writeBool(std::string_view section, std::string_view key, bool value);

    const std::string& fileName() const { return fileName_; }
    // Where the file is (or would be made) now.
    std::filesystem::path location() const;

private:
    std::string fileName_;
    // The save that the open session holds, if any.
    std::weak_ptr<platform::ProfileSave> save_;
};

} // namespace settings
