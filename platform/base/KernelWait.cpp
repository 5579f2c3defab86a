#include "platform/base/KernelWait.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace platform {

int currentThreadId() { return static_cast<int>(gettid()); }

bool heldByKernel(int threadId)
{
    if (threadId == 0)
        return false; // not started yet
    // "running", the number of the call it sleeps in, or -1 when it sleeps outside one (a page fault on a file).
    std::ifstream file("/proc/self/task/" + std::to_string(threadId) + "/syscall");
    std::string call;
    if (!(file >> call))
        return true;
    return call != "running" && call != std::to_string(SYS_futex);
}

} // namespace platform
