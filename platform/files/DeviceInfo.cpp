/*
 * Answers two questions about a mounted device, its label and whether it is removable, by reading
 * links and small files the host keeps. The label search walks the folder of label links and stops
 * at the first link that leads to the mount's device. The removable answer comes from the folder
 * named after the device number. Host errors do not throw here; they end as no label or not
 * removable.
 */
#include "platform/files/DeviceInfo.h"

#include "platform/base/IntegerText.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {

namespace {
// "8:1" as the kernel's device number.
std::optional<dev_t> deviceNumber(const std::string& majorMinor)
{
    unsigned major = 0;
    unsigned minor = 0;
    char colon = 0;
    std::istringstream in(majorMinor);
    if (!(in >> major >> colon >> minor) || colon != ':')
        return std::nullopt;
    return makedev(major, minor);
}

std::optional<dev_t> blockDeviceOf(const std::filesystem::path& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISBLK(info.st_mode))
        return std::nullopt;
    return info.st_rdev;
}

bool readsOne(const std::filesystem::path& file)
{
    // A file that cannot be opened leaves the stream failed, so a missing mark reads as false.
    std::ifstream in(file);
    char flag = 0;
    return in >> flag && flag == '1';
}
} // namespace

HostDeviceInfo::HostDeviceInfo(std::filesystem::path labelFolder, std::filesystem::path blockDeviceFolder)
    : labelFolder_(std::move(labelFolder)), blockDeviceFolder_(std::move(blockDeviceFolder))
{}

std::optional<std::string> HostDeviceInfo::label(const MountEntry& mount) const
{
    const auto mountedDevice = deviceNumber(mount.device);
    std::error_code error;
    // Only a source that is a path names a device ("tmpfs" or "server:/x" do not).
    const auto source = std::filesystem::canonical(mount.source, error);
    // Taken before the error is cleared for the folder walk. The slash test matters because a bare
    // "tmpfs" would otherwise be looked up in the current folder.
    const bool sourceIsPath = !error && mount.source.starts_with('/');
    error.clear();
    std::filesystem::directory_iterator links(labelFolder_, error);
    for (; !error && links != std::filesystem::directory_iterator(); links.increment(error)) {
        std::error_code linkError;
        const auto device = blockDeviceOf(links->path());
        // Either match is enough: the number still finds the device when the source is no usable
        // path, and the path when the numbers differ.
        const bool sameNumber = device && mountedDevice && *device == *mountedDevice;
        const bool samePath =
            sourceIsPath && std::filesystem::canonical(links->path(), linkError) == source && !linkError;
        if (sameNumber || samePath)
            return unescapeLabel(links->path().filename().string());
    }
    return std::nullopt;
}

bool HostDeviceInfo::isRemovable(const MountEntry& mount) const
{
    if (!deviceNumber(mount.device))
        return false;
    const auto device = blockDeviceFolder_ / mount.device;
    // A partition carries no mark of its own; its disk does.
    return readsOne(device / "removable") || readsOne(device / ".." / "removable");
}

std::string unescapeLabel(std::string_view linkName)
{
    std::string result;
    for (std::size_t i = 0; i < linkName.size(); ++i) {
        // Needs three more characters after the backslash. In "My\x20Photos" the digits 2 and 0
        // give 2 * 16 + 0 = 32, a space, and the index skips to the last digit. Anything malformed
        // is copied as it stands.
        if (linkName[i] == '\\' && i + 3 < linkName.size() && linkName[i + 1] == 'x') {
            const int high = hexDigitValue(linkName[i + 2]);
            const int low = hexDigitValue(linkName[i + 3]);
            if (high >= 0 && low >= 0) {
                result.push_back(static_cast<char>(high * 16 + low));
                i += 3;
                continue;
            }
        }
        result.push_back(linkName[i]);
    }
    return result;
}

} // namespace platform
