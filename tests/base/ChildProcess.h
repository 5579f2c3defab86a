#pragma once

#include <functional>

namespace testing_support {

// Runs the check in a forked child and returns whether it passed. As root the
// child first becomes the unprivileged user "nobody", so that permissions
// bind it as they bind any ordinary user; its folders must let it in.
bool passesInChild(const std::function<bool()>& check, bool asOrdinaryUser);

} // namespace testing_support
