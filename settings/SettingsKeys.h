#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/Colour.h"

// What the settings file holds: its name, its one section, the five keys and
// the value each key stands for while it is missing.
namespace settings {

inline constexpr std::string_view SettingsFileName = "VAZOVOZ.INI";

inline constexpr std::string_view SectionSetup = "Setup";

inline constexpr std::string_view KeyBackGround = "BackGround";   // colour number, decimal
inline constexpr std::string_view KeyDelay = "Delay";             // seconds per picture
inline constexpr std::string_view KeyPath = "Path";               // picture folder
inline constexpr std::string_view KeyTime = "Time";               // clock shown, "1" or "0"
inline constexpr std::string_view KeyLastUpdate = "LastUpdate";   // when last saved; never read

inline constexpr platform::TColor DefaultBackGround = 0;
inline constexpr std::int32_t DefaultDelay = 5;
inline constexpr std::string_view DefaultPath = "C:\\WINDOWS";
inline constexpr bool DefaultTime = true;

} // namespace settings
