#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Regional.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsOverrides.h"

// The saver's settings in "VAZOVOZ.INI", section "Setup": each key and its default. Each value is read on its own,
// so a caller that checks one (the colour's range) stops before reading the next.
namespace settings {

class SaverSettings {
public:
    // Touches no file. Each read gives the override's value where there is one.
    explicit SaverSettings(SettingsOverrides overrides = {});

    // "BackGround", the background colour number as stored (not range-checked); 0 (black).
    std::int32_t readColour() const;
    // "Delay", the seconds per picture as stored (not clamped); 5.
    std::int32_t readDelay() const;
    // The seconds the settings dialog lets "Delay" hold.
    static constexpr std::int32_t shortestDelay = 1;
    static constexpr std::int32_t longestDelay = 120;
    // "Path", the picture folder; "C:\WINDOWS".
    std::string readPath() const;
    // "Time", whether the clock is shown; true.
    bool readClock() const;

    // Keys the old program never wrote: missing or unreadable, each is its default, and the dialog never writes
    // them. "Mask": its patterns as MaskText reads them, joined by ';'; "*.BMP" or the caller's when it names none
    // (empty, blanks, ';'), which would list every file.
    std::string readMask(std::string_view fallbackMask = defaultMask) const;
    // "Mask" as the file holds it, as typed (empty when absent), for a window that keeps it as it is.
    std::string readStoredMask() const;
    // "Fit", "Shuffle", "Subfolders": by the boolean rule of "Time" (any
    // integer but 0 is on, no integer is the default); off.
    bool readFit() const;
    bool readShuffle() const;
    bool readSubfolders() const;
    static constexpr std::string_view defaultMask = "*.BMP";
    // "Fade", the milliseconds over which a new picture fades in, held to 0 (a cut, the default) to 5000; a value
    // that is no integer is the default.
    std::int32_t readFade() const;
    static constexpr std::int32_t longestFade = 5000;
    // "Fill" (pictures cover the screen, cut evenly where they overflow; wins over "Fit"), "EveryMonitor" (each
    // monitor a picture of its own), "Caption" (the file's name and date taken): by the rule of "Time"; off.
    bool readFill() const;
    bool readEveryMonitor() const;
    bool readCaption() const;
    // Whether photos are shown at all: only once "Setup" holds one of the keys above (whatever its value) or a run
    // overrides something. Without, the kinds are the old program's and a photo's name is an unknown extension.
    bool showsPhotos() const;

    // The settings dialog's save: the keys written until the session ends are
    // never mixed with another save's (SettingsFile::beginSave).
    [[nodiscard]] SettingsFile::SaveSession beginSave() { return file_.beginSave(); }
    // Each write goes to the file at once and throws platform::WriteError when the file cannot be written.
    void writeColour(std::int32_t colour);
    void writeDelay(std::int32_t seconds);
    void writePath(std::string_view folder);
    void writeClock(bool shown);
    // "LastUpdate", when the settings were saved (never read): the short date, ", ", the long time.
    void writeLastUpdate(const platform::LocalDateTime& moment, const platform::RegionalSettings& regional);

    // The photos window's keys, each written as its reader reads it back.
    void writeMask(std::string_view mask);
    void writeFit(bool fit);
    void writeFill(bool fill);
    void writeShuffle(bool shuffle);
    void writeSubfolders(bool subfolders);
    void writeFade(std::int32_t milliseconds);
    void writeEveryMonitor(bool everyMonitor);
    void writeCaption(bool caption);

private:
    // A key of the rule of "Time", or the override where there is one.
    bool readOptionalBool(const std::optional<bool>& override, std::string_view key, bool defaultValue) const;

    SettingsFile file_;
    SettingsOverrides overrides_;
};

} // namespace settings
