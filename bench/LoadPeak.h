#pragma once

// How far one load lifts the resident set of a fresh process above where it
// stood before (mapped file pages included): measured in a process of its
// own, so that no memory freed by earlier runs is there to be reused. The
// benchmark runs itself again with "--peak" and its own arguments.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace load_peak {

inline std::int64_t statusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field))
            return std::atoll(line.c_str() + std::strlen(field));
    }
    return 0;
}

// The parent's side: the megabytes the child reports, -1 when it fails.
inline double measureInChild(const std::vector<std::string>& arguments)
{
    std::string command = "'" + std::filesystem::read_symlink("/proc/self/exe").string() + "' --peak";
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr)
        return -1;
    double megabytes = -1;
    if (std::fscanf(child, "%lf", &megabytes) != 1)
        megabytes = -1;
    ::pclose(child);
    return megabytes;
}

// The child's side: one load, then the growth printed in megabytes (-1 when
// the load failed).
inline int reportLoadPeak(const std::function<bool()>& load)
{
    const std::int64_t before = statusKilobytes("VmRSS:");
    const bool loaded = load();
    std::printf("%.1f\n", loaded ? static_cast<double>(statusKilobytes("VmHWM:") - before) / 1024.0 : -1.0);
    return 0;
}

} // namespace load_peak
