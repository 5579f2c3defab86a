#pragma once

#include <string_view>

// How the executable presents itself to the desktop: its module name, and the
// description by whose "SCRNSAVE " prefix it is listed as a screen saver (the
// rest is the saver's name).
inline constexpr std::string_view ModuleName = "SCREENSA";
inline constexpr std::string_view ModuleDescription = "SCRNSAVE Glimův stmívač";
inline constexpr std::string_view SaverListPrefix = "SCRNSAVE ";

// "Glimův stmívač": the name the desktop lists the saver under.
constexpr std::string_view saverName() { return ModuleDescription.substr(SaverListPrefix.size()); }
