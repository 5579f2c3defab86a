/*
 * Ties each saver setting to its key in one section of the settings file and leaves path lookup,
 * parsing and disk access to SettingsFile. A read passes the default along with the key; the mask
 * alone is checked again afterwards. Writes use the same key constants as the reads, so a saved
 * value is found again under the same name.
 */
#include "settings/SaverSettings.h"

#include "settings/LastUpdate.h"

#include <string>

namespace settings {

namespace {
constexpr std::string_view SettingsFileName = "VAZOVOZ.INI";

constexpr std::string_view SectionSetup = "Setup";

constexpr std::string_view KeyBackGround = "BackGround";
constexpr std::string_view KeyDelay = "Delay";
constexpr std::string_view KeyPath = "Path";
constexpr std::string_view KeyTime = "Time";
constexpr std::string_view KeyLastUpdate = "LastUpdate";
constexpr std::string_view KeyMask = "Mask";
constexpr std::string_view KeyFit = "Fit";
constexpr std::string_view KeyShuffle = "Shuffle";
constexpr std::string_view KeySubfolders = "Subfolders";

constexpr std::int32_t DefaultBackGround = 0;
constexpr std::int32_t DefaultDelay = 5;
constexpr std::string_view DefaultPath = "C:\\WINDOWS";
constexpr bool DefaultTime = true;
constexpr bool DefaultFit = false;
constexpr bool DefaultShuffle = false;
constexpr bool DefaultSubfolders = false;

// True once some character is neither ';' nor a space: "; ;" gives false, while "; *.JPG" finds
// the '*' at index 2 and gives true.
bool holdsAPattern(std::string_view mask) { return mask.find_first_not_of("; ") != std::string_view::npos; }
} // namespace

// The name has no '/', so location() looks for it in the Windows directory at each access.
SaverSettings::SaverSettings() : file_(std::string(SettingsFileName)) {}

std::int32_t SaverSettings::readColour() const
{
    return file_.readInteger(SectionSetup, KeyBackGround, DefaultBackGround);
}

// A stored 500 comes back as 500; slideshowPeriod is what refuses it, with a RangeError.
std::int32_t SaverSettings::readDelay() const { return file_.readInteger(SectionSetup, KeyDelay, DefaultDelay); }

std::string SaverSettings::readPath() const { return file_.readString(SectionSetup, KeyPath, DefaultPath); }

bool SaverSettings::readClock() const { return file_.readBool(SectionSetup, KeyTime, DefaultTime); }

std::string SaverSettings::readMask(std::string_view defaultMask) const
{
    std::string mask = file_.readString(SectionSetup, KeyMask, defaultMask);
    // The default serves twice: above for a missing key, here for a stored value without a
    // pattern. It is not checked itself, so a caller's own default must hold a pattern.
    return holdsAPattern(mask) ? mask : std::string(defaultMask);
}

bool SaverSettings::readFit() const { return file_.readBool(SectionSetup, KeyFit, DefaultFit); }

bool SaverSettings::readShuffle() const { return file_.readBool(SectionSetup, KeyShuffle, DefaultShuffle); }

bool SaverSettings::readSubfolders() const { return file_.readBool(SectionSetup, KeySubfolders, DefaultSubfolders); }

void SaverSettings::writeColour(std::int32_t colour) { file_.writeInteger(SectionSetup, KeyBackGround, colour); }

void SaverSettings::writeDelay(std::int32_t seconds) { file_.writeInteger(SectionSetup, KeyDelay, seconds); }

void SaverSettings::writePath(std::string_view folder) { file_.writeString(SectionSetup, KeyPath, folder); }

void SaverSettings::writeClock(bool shown) { file_.writeBool(SectionSetup, KeyTime, shown); }

void SaverSettings::writeLastUpdate(const platform::LocalDateTime& moment, const platform::RegionalSettings& regional)
{
    // The text follows the regional settings passed in, so the same moment can be stored in
    // different forms.
    file_.writeString(SectionSetup, KeyLastUpdate, lastUpdateText(moment, regional));
}

} // namespace settings
