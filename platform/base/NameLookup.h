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

// How `folder` stores `name` among the entries `counts` accepts: an exact match, else the first case-insensitive
// one in compareNames() order. A searchable but unreadable folder is only searched exactly. A '/' or NUL, "." or
// "..", or the empty name never matches.
std::optional<std::string> findNameIgnoringCase(const std::filesystem::path& folder, std::string_view name,
                                                const EntryFilter& counts);
// With every entry taken.
std::optional<std::string> findNameIgnoringCase(const std::filesystem::path& folder, std::string_view name);

} // namespace platform
