/*
 * Maps the saver's settings to keys of one section of the settings file, with a default for each
 * value it reads. Most readers take this run's override first, then the file's value, then the
 * default; the colour, the clock and the stored mask have no override. The writers go to the file
 * alone and leave the overrides as they are, so a value written while its override is set is not
 * what the reader gives back.
 */
#include "settings/SaverSettings.h"

#include "settings/LastUpdate.h"
#include "settings/MaskText.h"

#include <algorithm>
#include <array>
#include <utility>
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

// The keys whose mere presence makes showsPhotos true; one left out here would not switch photos
// on by itself.
constexpr std::array optionalKeys{keyMask, keyFit,  keyShuffle,      keySubfolders,
                                  keyFade, keyFill, keyEveryMonitor, keyCaption};
} // namespace

SaverSettings::SaverSettings(SettingsOverrides overrides)
    : file_(std::string(settingsFileName)), overrides_(std::move(overrides))
{}

std::int32_t SaverSettings::readColour() const
{
    return file_.readInteger(sectionSetup, keyBackGround, defaultBackGround);
}

std::int32_t SaverSettings::readDelay() const
{
    // The argument of value_or is worked out first, so the file is read even when the override
    // decides.
    return overrides_.delay.value_or(file_.readInteger(sectionSetup, keyDelay, defaultDelay));
}

std::string SaverSettings::readPath() const
{
    // An override that is set wins even when its text is empty, and the file is then not read.
    return overrides_.path ? *overrides_.path : file_.readString(sectionSetup, keyPath, defaultPath);
}

bool SaverSettings::readClock() const { return file_.readBool(sectionSetup, keyTime, defaultTime); }

std::string SaverSettings::readMask(std::string_view fallbackMask) const
{
    // An override replaces the stored mask entirely: if it names no pattern, the fallback follows,
    // not the file's mask. "jpg; .png" gives "*.jpg;*.png", while " ; " gives no patterns and so
    // the fallback, which is returned as passed in.
    const std::string mask = overrides_.mask ? *overrides_.mask : file_.readString(sectionSetup, keyMask, "");
    const std::string patterns = maskText(maskPatterns(mask));
    return patterns.empty() ? std::string(fallbackMask) : patterns;
}

// Passes over the override, so a caller that writes this text back does not make one run's mask
// permanent.
std::string SaverSettings::readStoredMask() const { return file_.readString(sectionSetup, keyMask, ""); }

bool SaverSettings::readOptionalBool(const std::optional<bool>& override, std::string_view key, bool defaultValue) const
{
    // What counts is whether the override is set, not what it holds: an override of false beats a
    // stored 1.
    return override.value_or(file_.readBool(sectionSetup, key, defaultValue));
}

bool SaverSettings::readFit() const { return readOptionalBool(overrides_.fit, keyFit, defaultFit); }

bool SaverSettings::readShuffle() const { return readOptionalBool(overrides_.shuffle, keyShuffle, defaultShuffle); }

bool SaverSettings::readSubfolders() const
{
    return readOptionalBool(overrides_.subfolders, keySubfolders, defaultSubfolders);
}

std::int32_t SaverSettings::readFade() const
{
    // The limits hold for the override as well as the file: 9000 becomes 5000 and -20 becomes 0.
    // std::clamp returns a reference that may point to a temporary of this expression, so the
    // value has to be copied out here.
    return std::clamp(overrides_.fade.value_or(file_.readInteger(sectionSetup, keyFade, defaultFade)), 0, longestFade);
}

bool SaverSettings::readFill() const { return readOptionalBool(overrides_.fill, keyFill, defaultFill); }

bool SaverSettings::readEveryMonitor() const
{
    return readOptionalBool(overrides_.everyMonitor, keyEveryMonitor, defaultEveryMonitor);
}

bool SaverSettings::readCaption() const { return readOptionalBool(overrides_.caption, keyCaption, defaultCaption); }

bool SaverSettings::showsPhotos() const
{
    // "Fit=0" is enough to give true, although readFit then gives false. The search stops at the
    // first key found, and an override spares reading the file.
    return overrides_.any() || std::any_of(optionalKeys.begin(), optionalKeys.end(),
                                           [this](std::string_view key) { return file_.holdsKey(sectionSetup, key); });
}

// While a session from beginSave lives, this and the writers below go through it; without one each
// write stands alone. The file object holds the session only weakly, so the caller has to keep it
// until the last write.
void SaverSettings::writeColour(std::int32_t colour) { file_.writeInteger(sectionSetup, keyBackGround, colour); }

void SaverSettings::writeDelay(std::int32_t seconds) { file_.writeInteger(sectionSetup, keyDelay, seconds); }

void SaverSettings::writePath(std::string_view folder) { file_.writeString(sectionSetup, keyPath, folder); }

void SaverSettings::writeClock(bool shown) { file_.writeBool(sectionSetup, keyTime, shown); }

void SaverSettings::writeLastUpdate(const platform::LocalDateTime& moment, const platform::RegionalSettings& regional)
{
    file_.writeString(sectionSetup, keyLastUpdate, lastUpdateText(moment, regional));
}

// Takes the text as typed: "jpg" is completed to "*.jpg" only when readMask reads it.
void SaverSettings::writeMask(std::string_view mask) { file_.writeString(sectionSetup, keyMask, mask); }

void SaverSettings::writeFit(bool fit) { file_.writeBool(sectionSetup, keyFit, fit); }

void SaverSettings::writeFill(bool fill) { file_.writeBool(sectionSetup, keyFill, fill); }

void SaverSettings::writeShuffle(bool shuffle) { file_.writeBool(sectionSetup, keyShuffle, shuffle); }

void SaverSettings::writeSubfolders(bool subfolders) { file_.writeBool(sectionSetup, keySubfolders, subfolders); }

// Not held to the range here; readFade does that on the way back.
void SaverSettings::writeFade(std::int32_t milliseconds) { file_.writeInteger(sectionSetup, keyFade, milliseconds); }

void SaverSettings::writeEveryMonitor(bool everyMonitor)
{
    file_.writeBool(sectionSetup, keyEveryMonitor, everyMonitor);
}

void SaverSettings::writeCaption(bool caption) { file_.writeBool(sectionSetup, keyCaption, caption); }

} // namespace settings
