// Runs a program for a screen-saver daemon and records how it ended:
//   screensa-exit-recorder REPORT_FOLDER PROGRAM ARGUMENTS...
// The daemon's stop signals (SIGTERM, SIGINT, SIGHUP) are handed on to the program. Writes PID.started,
// then PID.exit: the exit code (128 + signal) and the seconds from the first stop signal (-1: none came).
// Not a shell script: a shell's wait cannot tell a child that ended as the signal came from one it ended.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char** environ;

namespace {

int exitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

void writeAtomically(const std::string& path, const std::string& text)
{
    {
        std::ofstream out(path + ".new");
        out << text;
    }
    std::rename((path + ".new").c_str(), path.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s REPORT_FOLDER PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const std::string report = argv[1];

    // The signals wait here until sigwaitinfo takes them; the program gets
    // the mask the daemon gave this process.
    sigset_t handled;
    sigemptyset(&handled);
    for (const int number : {SIGTERM, SIGINT, SIGHUP, SIGCHLD})
        sigaddset(&handled, number);
    sigset_t original;
    sigprocmask(SIG_BLOCK, &handled, &original);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigmask(&attributes, &original);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t child = 0;
    if (const int error = posix_spawn(&child, argv[2], nullptr, &attributes, argv + 2, environ)) {
        std::fprintf(stderr, "%s: cannot start %s (error %d)\n", argv[0], argv[2], error);
        return 127;
    }
    writeAtomically(report + "/" + std::to_string(child) + ".started", "");

    std::chrono::steady_clock::time_point stopAsked;
    bool stopped = false;
    int status = 0;
    while (true) {
        siginfo_t info{};
        if (sigwaitinfo(&handled, &info) < 0) {
            if (errno == EINTR)
                continue;
            return 127;
        }
        if (info.si_signo != SIGCHLD) {
            if (!stopped)
                stopAsked = std::chrono::steady_clock::now();
            stopped = true;
            kill(child, info.si_signo);
            continue;
        }
        if (waitpid(child, &status, WNOHANG) == child)
            break;
    }
    const double seconds =
        stopped ? std::chrono::duration<double>(std::chrono::steady_clock::now() - stopAsked).count() : -1.0;
    const int code = exitCodeOf(status);
    writeAtomically(report + "/" + std::to_string(child) + ".exit",
                    std::to_string(code) + " " + std::to_string(seconds) + "\n");
    return code;
}
