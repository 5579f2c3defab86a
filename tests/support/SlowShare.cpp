// Serves a source folder at a mount point through FUSE and lets a test hold up chosen calls. The
// constructor mounts and starts the loop thread; requests then reach the free functions, which
// find their SlowShare in the FUSE context and repeat the call on the source folder. Listings,
// opens and reads first pass enter(), which logs them and blocks them while they are held. mutex_
// guards the holds, the log and the counts between the test and the FUSE threads, and changed_
// wakes both sides. The version macro must come before fuse.h.
#define FUSE_USE_VERSION 31
#include "tests/support/SlowShare.h"

#include <fuse.h>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

namespace {

// The context belongs to the request being served, so this works only inside a FUSE callback. Its
// private data is the "this" given to fuse_new.
SlowShare& share() { return *static_cast<SlowShare*>(fuse_get_context()->private_data); }

// FUSE takes errors as negative errno values; call this straight after the failed call, before
// another changes errno.
int failure() { return -errno; }

int getAttributes(const char* path, struct stat* status, fuse_file_info*)
{
    // A link is reported as a link, not as its target. Attributes bypass enter(), so they are
    // neither held nor logged.
    return ::lstat(share().sourceOf(path).c_str(), status) == 0 ? 0 : failure();
}

int openFolder(const char* path, fuse_file_info*)
{
    if (const int held = share().enter("opendir", path))
        return held;
    struct stat status {};
    if (::stat(share().sourceOf(path).c_str(), &status) != 0)
        return failure();
    return S_ISDIR(status.st_mode) ? 0 : -ENOTDIR;
}

int readFolder(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags)
{
    DIR* folder = ::opendir(share().sourceOf(path).c_str());
    if (!folder)
        return failure();
    while (const dirent* entry = ::readdir(folder)) {
        struct stat status {};
        status.st_ino = entry->d_ino;
        status.st_mode = static_cast<mode_t>(DTTOIF(entry->d_type));
        // Offset 0 tells FUSE that the whole listing comes in one go, which is why the offset
        // asked for is ignored.
        if (fill(buffer, entry->d_name, &status, 0, static_cast<fuse_fill_dir_flags>(0)) != 0)
            break;
    }
    ::closedir(folder);
    return 0;
}

int openFile(const char* path, fuse_file_info* file)
{
    if (const int held = share().enter("open", path))
        return held;
    const int descriptor = ::open(share().sourceOf(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return failure();
    // readFile takes the descriptor from here and releaseFile closes it.
    file->fh = static_cast<std::uint64_t>(descriptor);
    // Every read comes here, from the thread that reads.
    file->direct_io = 1;
    return 0;
}

int readFile(const char* path, char* buffer, size_t size, off_t offset, fuse_file_info* file)
{
    if (const int held = share().enter("read", path))
        return held;
    // pread leaves the descriptor's position alone, so reads of one open file on several threads
    // do not disturb each other.
    const ssize_t got = ::pread(static_cast<int>(file->fh), buffer, size, offset);
    return got < 0 ? failure() : static_cast<int>(got);
}

int releaseFile(const char*, fuse_file_info* file)
{
    ::close(static_cast<int>(file->fh));
    return 0;
}

fuse_operations operations()
{
    // Operations not set stay null, which FUSE takes as not supported.
    fuse_operations ops{};
    ops.getattr = getAttributes;
    ops.opendir = openFolder;
    ops.readdir = readFolder;
    ops.open = openFile;
    ops.read = readFile;
    ops.release = releaseFile;
    return ops;
}

} // namespace

SlowShare::SlowShare(std::filesystem::path source, std::filesystem::path mountPoint)
    : source_(std::move(source)), mountPoint_(std::move(mountPoint))
{
    std::filesystem::create_directories(mountPoint_);
    const char* arguments[] = {"slowshare", "-o", "fsname=slowshare,subtype=slowshare"};
    fuse_args args = FUSE_ARGS_INIT(3, const_cast<char**>(arguments));
    const fuse_operations ops = operations();
    fuse_ = fuse_new(&args, &ops, sizeof ops, this);
    fuse_opt_free_args(&args);
    // The destructor does not run when the constructor throws, so the FUSE handle is freed here.
    if (!fuse_ || fuse_mount(fuse_, mountPoint_.c_str()) != 0) {
        if (fuse_)
            fuse_destroy(fuse_);
        throw std::runtime_error("cannot mount the slow share at " + mountPoint_.string());
    }
    // Started last, since requests use the other members as soon as the loop runs.
    loop_ = std::thread([this] { fuse_loop_mt(fuse_, 0); });
}

SlowShare::~SlowShare()
{
    // Must come first: a call still held would keep its thread in enter(), and the join below
    // would not return.
    letGo();
    // A current folder on the share would keep it mounted for ever.
    std::error_code error;
    const auto current = std::filesystem::current_path(error);
    if (!error && current.string().starts_with(mountPoint_.string()))
        std::filesystem::current_path("/", error);
    // This only marks the loop to end; its threads see the mark once their waiting reads return.
    fuse_exit(fuse_);
    // Detached, the share ends once nothing uses it: the loop's reads end.
    ::umount2(mountPoint_.c_str(), MNT_DETACH);
    // The loop uses fuse_, so it has to be over before the handle is destroyed.
    loop_.join();
    // Unmounted already; this closes the device and frees the session's parts.
    fuse_unmount(fuse_);
    fuse_destroy(fuse_);
}

void SlowShare::holdListings()
{
    const std::lock_guard lock(mutex_);
    holdListings_ = true;
}

void SlowShare::holdOpensOf(const std::string& fileName)
{
    const std::lock_guard lock(mutex_);
    heldOpens_.insert(fileName);
}

void SlowShare::holdReadsOf(const std::string& fileName)
{
    const std::lock_guard lock(mutex_);
    heldReads_.insert(fileName);
}

void SlowShare::letGo()
{
    const std::lock_guard lock(mutex_);
    holdListings_ = false;
    heldOpens_.clear();
    heldReads_.clear();
    changed_.notify_all();
}

bool SlowShare::waitUntilHolding(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    // The condition is tested before waiting, so a call already held returns true at once. One
    // held and let go earlier does not count.
    return changed_.wait_for(lock, timeout, [this] { return holding_ > 0; });
}

bool SlowShare::holding()
{
    const std::lock_guard lock(mutex_);
    return holding_ > 0;
}

int SlowShare::interrupted()
{
    const std::lock_guard lock(mutex_);
    return interrupted_;
}

std::vector<SlowShare::Call> SlowShare::calls()
{
    const std::lock_guard lock(mutex_);
    return calls_;
}

int SlowShare::enter(const char* what, const char* path)
{
    const std::string name = std::filesystem::path(path).filename().string();
    const int thread = fuse_get_context()->pid;
    std::unique_lock lock(mutex_);
    // Looks at the holds afresh on each call, so mutex_ must be locked.
    const auto held = [&] {
        return (std::strcmp(what, "opendir") == 0 && holdListings_) ||
               (std::strcmp(what, "open") == 0 && heldOpens_.contains(name)) ||
               (std::strcmp(what, "read") == 0 && heldReads_.contains(name));
    };
    const bool wasHeld = held();
    // Logged before the wait, so calls() shows a held call while it is still blocked.
    calls_.push_back({what, path, thread, wasHeld});
    if (!wasHeld)
        return 0;
    ++holding_;
    changed_.notify_all();
    // The kernel tells of a caller killed meanwhile by an interrupt.
    while (held() && !fuse_interrupted())
        changed_.wait_for(lock, std::chrono::milliseconds(10));
    --holding_;
    // Still held after the loop means that the interrupt ended it. A call let go at the same
    // moment counts as passed and returns 0.
    const bool killed = held();
    interrupted_ += killed ? 1 : 0;
    changed_.notify_all();
    return killed ? -EINTR : 0;
}

} // namespace testing_support
