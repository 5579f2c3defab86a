#include "settings/SaverSettings.h"

#include "settings/LastUpdate.h"

#include <algorithm>
#include <string>

namespace settings {

namespace {
constexpr std::string_view settingsFileName = "VAZOVOZ.INI";

constexpr std::string_view sectionSetup = "Setup";

constexpr std::string_view keyBackGround = "BackGround";
constexpr std::string_view keyDelay = "Delay";
constexpr std::string_view keyPath = "Path";
constexpr std::string_view keyTime = "Time";
constexpr std::string_view keyLastUpdate = "LastUpdate";
constexpr std::string_view keyMask = "Mask";
constexpr std::string_view keyFit = "Fit";
constexpr std::string_view keyShuffle = "Shuffle";
constexpr std::string_view keySubfolders = "Subfolders";
constexpr std::string_view keyFade = "Fade";
constexpr std::string_view keyFill = "Fill";
constexpr std::string_view keyEveryMonitor = "EveryMonitor";
constexpr std::string_view keyCaption = "Caption";

constexpr std::int32_t defaultBackGround = 0;
constexpr std::int32_t defaultDelay = 5;
constexpr std::string_view defaultPath = "C:\\WINDOWS";
constexpr bool defaultTime = true;
constexpr bool defaultFit = false;
constexpr bool defaultShuffle = false;
constexpr bool defaultSubfolders = false;
constexpr std::int32_t defaultFade = 0;
constexpr bool defaultFill = false;
constexpr bool defaultEveryMonitor = false;
constexpr bool defaultCaption = false;

bool holdsAPattern(std::string_view mask) { return mask.find_first_not_of("; ") != std::string_view::npos; }
} // namespace

SaverSettings::SaverSettings() : file_(std::string(settingsFileName)) {}

std::int32_t SaverSettings::readColour() const
{
    return file_.readInteger(sectionSetup, keyBackGround, defaultBackGround);
}

std::int32_t SaverSettings::readDelay() const { return file_.readInteger(sectionSetup, keyDelay, defaultDelay); }

std::string SaverSettings::readPath() const { return file_.readString(sectionSetup, keyPath, defaultPath); }

bool SaverSettings::readClock() const { return file_.readBool(sectionSetup, keyTime, defaultTime); }

std::string SaverSettings::readMask(std::string_view fallbackMask) const
{
    std::string mask = file_.readString(sectionSetup, keyMask, fallbackMask);
    return holdsAPattern(mask) ? mask : std::string(fallbackMask);
}

bool SaverSettings::readFit() const { return file_.readBool(sectionSetup, keyFit, defaultFit); }

bool SaverSettings::readShuffle() const { return file_.readBool(sectionSetup, keyShuffle, defaultShuffle); }

bool SaverSettings::readSubfolders() const { return file_.readBool(sectionSetup, keySubfolders, defaultSubfolders); }

std::int32_t SaverSettings::readFade() const
{
    return std::clamp(file_.readInteger(sectionSetup, keyFade, defaultFade), 0, longestFade);
}

bool SaverSettings::readFill() const { return file_.readBool(sectionSetup, keyFill, defaultFill); }

bool SaverSettings::readEveryMonitor() const
{
    return file_.readBool(sectionSetup, keyEveryMonitor, defaultEveryMonitor);
}

bool SaverSettings::readCaption() const { return file_.readBool(sectionSetup, keyCaption, defaultCaption); }

void SaverSettings::writeColour(std::int32_t colour) { file_.writeInteger(sectionSetup, keyBackGround, colour); }

void SaverSettings::writeDelay(std::int32_t seconds) { file_.writeInteger(sectionSetup, keyDelay, seconds); }

void SaverSettings::writePath(std::string_view folder) { file_.writeString(sectionSetup, keyPath, folder); }

void SaverSettings::writeClock(bool shown) { file_.writeBool(sectionSetup, keyTime, shown); }

void SaverSettings::writeLastUpdate(const platform::LocalDateTime& moment, const platform::RegionalSettings& regional)
{
    file_.writeString(sectionSetup, keyLastUpdate, lastUpdateText(moment, regional));
}

void SaverSettings::writeMask(std::string_view mask) { file_.writeString(sectionSetup, keyMask, mask); }

void SaverSettings::writeFit(bool fit) { file_.writeBool(sectionSetup, keyFit, fit); }

void SaverSettings::writeFill(bool fill) { file_.writeBool(sectionSetup, keyFill, fill); }

void SaverSettings::writeShuffle(bool shuffle) { file_.writeBool(sectionSetup, keyShuffle, shuffle); }

void SaverSettings::writeSubfolders(bool subfolders) { file_.writeBool(sectionSetup, keySubfolders, subfolders); }

void SaverSettings::writeFade(std::int32_t milliseconds) { file_.writeInteger(sectionSetup, keyFade, milliseconds); }

void SaverSettings::writeEveryMonitor(bool everyMonitor)
{
    file_.writeBool(sectionSetup, keyEveryMonitor, everyMonitor);
}

void SaverSettings::writeCaption(bool caption) { file_.writeBool(sectionSetup, keyCaption, caption); }

} // namespace settings
