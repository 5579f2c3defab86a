/*
 * Builds the text, parent and child of a resolved path by value, changing the names and the host
 * path in step.
 */
#include "platform/files/DosPath.h"

namespace platform {

std::string DosPath::text() const
{
    std::string result{drive, ':'};
    if (names.empty())
        return result + '\\';
    for (const auto& name : names)
        result += '\\' + name;
    return result;
}

DosPath DosPath::parent() const
{
    if (names.empty())
        return *this;
    DosPath result = *this;
    result.names.pop_back();
    // An empty host path means no medium and stays empty; only the names are shortened.
    if (!result.host.empty())
        result.host = result.host.parent_path();
    return result;
}

DosPath DosPath::child(const std::string& storedName) const
{
    DosPath result = *this;
    result.names.push_back(storedName);
    if (!result.host.empty())
        result.host /= storedName;
    return result;
}

} // namespace platform
