/*
 * Finds how much a process has read in its /proc io file, which holds pairs of a name and a
 * number.
 */
#include "tests/support/ReadCount.h"

#include <fstream>
#include <stdexcept>

namespace testing_support {

std::uint64_t bytesReadBy(const std::string& process)
{
    std::ifstream counts("/proc/" + process + "/io");
    std::string name;
    std::uint64_t value = 0;
    // The name comes with its colon. A file that cannot be opened ends the loop at once and leads
    // to the throw.
    while (counts >> name >> value)
        if (name == "rchar:")
            return value;
    throw std::runtime_error("no read count for process " + process);
}

} // namespace testing_support
