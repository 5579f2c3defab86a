/*
 * Builds the program's folders by appending fixed names to a data home taken from XDG_DATA_HOME,
 * else HOME, else /tmp.
 */
#include "platform/base/DataRoot.h"

#include <cstdlib>

namespace platform {

namespace {
std::filesystem::path userDataHome()
{
    // An empty or relative XDG_DATA_HOME is invalid and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return xdg;
    // Unlike XDG_DATA_HOME, a relative HOME is accepted; /home/me gives /home/me/.local/share.
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share";
    return std::filesystem::path("/tmp");
}
} // namespace

std::filesystem::path dataRoot() { return userDataHome() / "screensa"; }
std::filesystem::path driveTableFolder() { return dataRoot() / "dosdevices"; }
std::filesystem::path windowsDirectory() { return dataRoot() / "drive_c" / "WINDOWS"; }

} // namespace platform
