/*
 * Translates host errors into the numbers that InOutError carries, with a general read or write
 * code, picked by the caller's flag, for the rest.
 */
#include "platform/files/HostErrors.h"

#include "platform/base/Errors.h"

#include <cerrno>

namespace platform {

int systemErrorCode(std::error_code error, bool writing)
{
    // Only in these categories is the value compared with errno constants; other categories number
    // their errors differently.
    if (error.category() == std::generic_category() || error.category() == std::system_category()) {
        switch (error.value()) {
        case ENOENT: return 2;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return 3;
        case EACCES:
        case EPERM:
        case EROFS: return 5;
        case ENOMEDIUM:
        case ENXIO:
        case ENODEV: return noMediumErrorCode;
        default: break;
        }
    }
    return writing ? 101 : 100;
}

void throwHostError(std::error_code error, bool writing) { throw InOutError(systemErrorCode(error, writing)); }

} // namespace platform
