/*
 * Turns mountinfo text into MountEntry records and finds the one that holds a host path.
 * MountInfoFile passes the whole file to parseMountInfo(), which keeps the order of the lines, and
 * mountHolding() relies on that order to settle ties. A file that cannot be opened reads as empty
 * text and so gives no mounts.
 */
#include "platform/files/MountTable.h"

#include "platform/files/PathPrefix.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace platform {

namespace {
// mountinfo writes space, tab, newline and backslash as \ and three octal digits.
std::string unescapeOctal(std::string_view field)
{
    std::string result;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // The first digit stops at 3 because \377 is 255, the most a byte holds. A backslash
        // without three such digits is copied as it stands.
        const bool escaped = field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' &&
                             field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7';
        if (!escaped) {
            result.push_back(field[i]);
            continue;
        }
        // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a space.
        result.push_back(
            static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
        i += 3;
    }
    return result;
}

std::optional<MountEntry> parseLine(const std::string& line)
{
    std::istringstream fields(line);
    // Splitting at blanks must come before unescaping, or a mount point with a space would fall
    // into two fields.
    std::vector<std::string> parts{std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>()};
    // id, parent, major:minor, root, mount point, options, optional fields..., "-", type, source.
    if (parts.size() < 9)
        return std::nullopt;
    // The number of optional fields varies, so the "-" is searched for: with one such field it is
    // at 7, the type at 8 and the source at 9.
    std::size_t separator = 6;
    while (separator < parts.size() && parts[separator] != "-")
        ++separator;
    if (separator + 2 >= parts.size())
        return std::nullopt;
    return MountEntry{unescapeOctal(parts[4]), unescapeOctal(parts[separator + 1]), unescapeOctal(parts[separator + 2]),
                      parts[2]};
}

} // namespace

MountInfoFile::MountInfoFile(std::filesystem::path file) : file_(std::move(file)) {}

std::vector<MountEntry> MountInfoFile::mounts() const
{
    std::ifstream in(file_);
    return parseMountInfo(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

std::vector<MountEntry> parseMountInfo(std::string_view text)
{
    std::vector<MountEntry> result;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        if (auto entry = parseLine(line))
            result.push_back(std::move(*entry));
    }
    return result;
}

std::optional<MountEntry> mountHolding(const std::vector<MountEntry>& mounts, const std::filesystem::path& hostPath)
{
    std::optional<MountEntry> best;
    std::size_t bestLength = 0;
    for (const auto& mount : mounts) {
        const auto length = prefixLength(mount.mountPoint, hostPath.lexically_normal());
        // For /media/usb/a, "/" has length 1 and "/media/usb" 3, so the latter wins. The >= lets a
        // later mount replace an earlier one of equal length.
        if (length && (!best || *length >= bestLength)) {
            best = mount;
            bestLength = *length;
        }
    }
    return best;
}

} // namespace platform
