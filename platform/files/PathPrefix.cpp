/*
 * Walks both paths side by side and gives up at the first difference; the root directory counts as
 * a component, so "/" has length 1.
 */
#include "platform/files/PathPrefix.h"

namespace platform {

std::optional<std::size_t> prefixLength(const std::filesystem::path& prefix, const std::filesystem::path& path)
{
    auto p = path.begin();
    std::size_t length = 0;
    for (const auto& part : prefix) {
        // A trailing slash yields an empty component, which must not count.
        if (part.empty())
            continue;
        while (p != path.end() && p->empty())
            ++p;
        if (p == path.end() || *p != part)
            return std::nullopt;
        ++p;
        ++length;
    }
    return length;
}

} // namespace platform
