/*
 * Joins a moment's short date and long time, both in the given regional format.
 */
#include "settings/LastUpdate.h"

namespace settings {

std::string lastUpdateText(const platform::LocalDateTime& moment, const platform::RegionalSettings& regional)
{
    return platform::shortDateText(moment, regional) + ", " + platform::longTimeText(moment, regional);
}

} // namespace settings
