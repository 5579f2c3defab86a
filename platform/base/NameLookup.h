#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Finding a typed name among a host folder's entries without regard to case, as
// the old file system did; every such lookup in the program goes through here.
namespace platform {

// Whether an entry, given by its full path, may be the one found.
using EntryFilter = std::function<bool(const std::filesystem::path& entry)>;

// How `folder` stores the entry that `name` names: an exact match wins,
// otherwise the first case-insensitive match in compareNames() order; only
// entries that `counts` accepts are taken. A folder that can be searched but
// not read is only searched for the exact name. A name with a '/' or NUL, "."
// or "..", or the empty name, never matches.
std::optional<std::string> findNameIgnoringCase(const std::filesystem::path& folder, std::string_view name,
                                                const EntryFilter& counts);
// With every entry taken.
std::optional<std::string> findNameIgnoringCase(const std::filesystem::path& folder, std::string_view name);

} // namespace platform
