/*
 * Runs a check in a forked copy of the process, so that a changed user, limit or signal setting
 * ends with the child. The result comes back as the exit code.
 */
#include "tests/base/ChildProcess.h"

#include <exception>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

namespace {
constexpr uid_t Nobody = 65534;
} // namespace

bool passesInChild(const std::function<bool()>& check, bool asOrdinaryUser)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        if (asOrdinaryUser && ::geteuid() == 0) {
            // Groups go first, since a process that has given up root may no longer change them.
            if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
                ::_exit(3);
        }
        bool passed = false;
        try {
            passed = check();
        } catch (const std::exception&) {
            passed = false;
        }
        ::_exit(passed ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {}
    // A child ended by a signal counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace testing_support
