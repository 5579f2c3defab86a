#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

// Makes this process a child subreaper, so that a process a test started indirectly (a daemon's helper)
// cannot slip away unseen when its parent ends.
void adoptOrphans();

// The processes still running whose parent is this one, each as its command
// line, after waiting up to the time for them to end.
std::vector<std::string> runningChildren(std::chrono::milliseconds patience);

// Ends them at once, so that one test's leftovers do not outlive it.
void killRunningChildren();

// What a process is doing, for a report: its state, the kernel function it
// waits in and its system call ("S do_epoll_wait 232 ...").
std::string processState(pid_t pid);

} // namespace e2e
