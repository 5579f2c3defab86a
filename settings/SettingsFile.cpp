#include "settings/SettingsFile.h"

#include <string>
#include <system_error>
#include <utility>

#include "platform/base/DataRoot.h"
#include "platform/base/IntegerText.h"
#include "platform/base/NameLookup.h"

namespace settings {

SettingsFile::SettingsFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::filesystem::path SettingsFile::location() const
{
    // Only '/' marks a name with a folder; such a name skips the search below.
    if (fileName_.find('/') != std::string::npos)
        return fileName_;
    const std::filesystem::path folder = platform::windowsDirectory();
    const std::filesystem::path exact = folder / fileName_;
    // The exact spelling needs no listing of the folder, which holds the
    // pictures and is looked at for every value read.
    std::error_code error;
    // The link itself is examined, so a dangling link with this name counts as found. An error
    // other than "not found" also settles on the exact path.
    if (std::filesystem::symlink_status(exact, error).type() != std::filesystem::file_type::not_found)
        return exact;
    // The old file system ignored case, so a file copied over as "vazovoz.ini" is the same file.
    return folder / platform::findNameIgnoringCase(folder, fileName_).value_or(fileName_);
}

std::string SettingsFile::readString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const
{
    return platform::readProfileString(location(), section, key, defaultValue);
}

std::int32_t SettingsFile::readInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const
{
    return platform::parseInteger(readString(section, key, "")).value_or(defaultValue);
}

bool SettingsFile::readBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    // The default travels as 1 or 0 and is compared like a stored number, so true becomes 1 and
    // comes back true; a stored -3 is true as well.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool SettingsFile::holdsKey(std::string_view section, std::string_view key) const
{
    // No value read from a line holds a line break.
    constexpr std::string_view absent = "\n";
    return readString(section, key, absent) != absent;
}

SettingsFile::SaveSession SettingsFile::beginSave()
{
    // The path is settled here once: writes during the session do not call location() again. If
    // this throws, save_ stays as it was.
    auto save = std::make_shared<platform::ProfileSave>(location());
    save_ = save;
    return SaveSession(std::move(save));
}

void SettingsFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    // Holding the locked pointer keeps the save alive until this write is done. Once the session
    // is gone, lock() yields null and the write stands alone.
    if (const auto save = save_.lock())
        save->write(section, key, value);
    else
        platform::writeProfileString(location(), section, key, value);
}

void SettingsFile::writeInteger(std::string_view section, std::string_view key, std::int32_t value)
{
    writeString(section, key, std::to_string(value));
}

void SettingsFile::writeBool(std::string_view section, std::string_view key, bool value)
{
    // Digits, because readBool parses an integer.
    writeString(section, key, value ? "1" : "0");
}

} // namespace settings
