#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace e2e {

// Makes this process the one that inherits the orphans of its descendants
// (a child subreaper), so that a process a test started indirectly, say a
// daemon's helper, cannot slip away unseen when its parent ends.
void adoptOrphans();

// The processes still running whose parent is this one, each as its command
// line, after waiting up to the time for them to end.
std::vector<std::string> runningChildren(std::chrono::milliseconds patience);

// Ends them at once, so that one test's leftovers do not outlive it.
void killRunningChildren();

} // namespace e2e
