#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct fuse;

namespace testing_support {

// A network share that the test slows down: a FUSE pass-through file system
// of our own that shows a source folder at a mount point, served by threads
// of the test's process. Listings (each folder's opendir) and the opens of
// chosen files can be held until the test lets go, as a hung mount holds
// them; a caller killed meanwhile gets EINTR, as from a network file system,
// so that its process can end. Needs root and /dev/fuse.
class SlowShare {
public:
    SlowShare(std::filesystem::path source, std::filesystem::path mountPoint);
    // Lets go of everything and unmounts. The processes that use the share
    // must have ended; this process leaves it if its current folder is there.
    ~SlowShare();
    SlowShare(const SlowShare&) = delete;
    SlowShare& operator=(const SlowShare&) = delete;

    const std::filesystem::path& mountPoint() const { return mountPoint_; }

    // From now on, every listing, and the opens or the reads of the files of
    // that name (any folder), wait until letGo().
    void holdListings();
    void holdOpensOf(const std::string& fileName);
    void holdReadsOf(const std::string& fileName);
    // Lets the held calls and every later one through.
    void letGo();
    // Waits until a call is being held; false after the time.
    bool waitUntilHolding(std::chrono::milliseconds timeout);
    bool holding();
    // How many held calls ended because their caller was killed.
    int interrupted();

    struct Call {
        std::string what; // "opendir", "open", "read"
        std::string path; // below the mount point, "/PICS/a.bmp"
        int thread;       // the caller's thread id
        bool held;
    };
    std::vector<Call> calls();

    // The file system's side, called from its threads.
    int enter(const char* what, const char* path);
    std::filesystem::path sourceOf(const char* path) const { return source_.string() + path; }

private:
    std::filesystem::path source_;
    std::filesystem::path mountPoint_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool holdListings_ = false;
    std::set<std::string> heldOpens_;
    std::set<std::string> heldReads_;
    int holding_ = 0;
    int interrupted_ = 0;
    std::vector<Call> calls_;
    ::fuse* fuse_ = nullptr;
    std::thread loop_;
};

} // namespace testing_support
