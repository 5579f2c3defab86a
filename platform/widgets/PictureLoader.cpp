#include "platform/widgets/PictureLoader.h"

#include "platform/base/Errors.h"
#include "platform/base/Worker.h"
#include "platform/widgets/ReplyChannel.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace platform {

// What the loader and its loads share: the way back to the loader, and
// whether a decode that must be waited for is running.
struct PictureLoader::Channel {
    explicit Channel(PictureLoader* loader) : reply(loader) {}

    ReplyChannel reply;
    std::mutex mutex;
    std::condition_variable done;
    bool loaderGone = false;
    bool awaitedRunning = false;
};

// One load; the job owns it, so nothing it uses goes away under it.
struct PictureLoader::Load {
    std::shared_ptr<Channel> channel;
    PictureLoader* loader;
    PictureSource source;
    QSize screen;
    PictureFit fit;
    std::atomic<bool> superseded = false;
};

namespace {
// The listed file, or the one the drive-letter name finds now.
std::pair<OpenedPicture, std::filesystem::path> openPicture(const PictureSource& source,
                                                            const std::atomic<bool>& abandoned)
{
    try {
        return {OpenedPicture(source.hostFile, source.fileName, &abandoned), source.hostFile};
    } catch (const FileOpenError&) {
        if (!source.lookAgainIn)
            throw;
        std::filesystem::path found;
        try {
            found = source.lookAgainIn->resolveFile(source.fileName).host;
        } catch (const Error&) {
            // The old loader only knew that the file would not open.
            throw FileOpenError(source.fileName);
        }
        if (found == source.hostFile)
            throw;
        return {OpenedPicture(found, source.fileName, &abandoned), found};
    }
}
} // namespace

PictureLoader::PictureLoader(Worker& worker, QObject* parent)
    : QObject(parent), worker_(worker), channel_(std::make_shared<Channel>(this))
{}

PictureLoader::~PictureLoader()
{
    channel_->reply.close();
    if (current_)
        current_->superseded = true;
    std::unique_lock lock(channel_->mutex);
    channel_->loaderGone = true;
    channel_->done.wait(lock, [this] { return !channel_->awaitedRunning; });
}

void PictureLoader::start(PictureSource source, QSize screen, PictureFit fit)
{
    auto load = std::shared_ptr<Load>(new Load{channel_, this, std::move(source), screen, fit});
    worker_.post([load] { run(load); });
    if (current_)
        current_->superseded = true;
    current_ = std::move(load);
}

void PictureLoader::run(const std::shared_ptr<Load>& load)
{
    if (load->superseded)
        return;
    std::optional<ScreenPicture> decoded;
    std::filesystem::path hostFile;
    std::exception_ptr error;
    Channel& channel = *load->channel;
    bool awaited = false;
    try {
        auto [picture, opened] = openPicture(load->source, load->superseded);
        hostFile = std::move(opened);
        if (picture.kind() == PictureKind::Metafile) {
            // Only the drawing is waited for at exit, not the reads, which
            // may hang on a share that does not answer.
            const Metafile metafile = picture.readMetafile();
            {
                const std::lock_guard lock(channel.mutex);
                if (channel.loaderGone)
                    return;
                channel.awaitedRunning = awaited = true;
            }
            decoded = OpenedPicture::drawMetafile(metafile, load->screen);
        } else {
            decoded = picture.decode(load->screen, load->fit);
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (awaited) {
        const std::lock_guard lock(channel.mutex);
        channel.awaitedRunning = false;
        channel.done.notify_all();
    }
    if (load->superseded)
        return;
    channel.reply.post([load, shown = decoded.value_or(ScreenPicture{}), hostFile, error] {
        load->loader->finish(*load, shown, hostFile, error);
    });
}

void PictureLoader::finish(const Load& load, const ScreenPicture& picture, const std::filesystem::path& hostFile,
                           std::exception_ptr error)
{
    // A load superseded after its outcome was posted.
    if (&load != current_.get())
        return;
    current_.reset();
    if (error)
        emit failed(error);
    else
        emit decoded(picture, load.screen, hostFile);
}

} // namespace platform
