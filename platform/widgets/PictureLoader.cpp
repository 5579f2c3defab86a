#include "platform/widgets/PictureLoader.h"

#include <QMetaObject>

#include <cassert>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

// What the loader and its decoding threads share: the loader to hand the
// outcome to, as long as it lives, and whether a decode that must be waited
// for is running.
struct PictureLoader::Channel {
    std::mutex mutex;
    std::condition_variable done;
    PictureLoader* receiver = nullptr;
    bool awaitedRunning = false;
};

PictureLoader::PictureLoader(QObject* parent) : QObject(parent), channel_(std::make_shared<Channel>())
{
    channel_->receiver = this;
}

PictureLoader::~PictureLoader()
{
    std::unique_lock lock(channel_->mutex);
    channel_->receiver = nullptr;
    channel_->done.wait(lock, [this] { return !channel_->awaitedRunning; });
}

void PictureLoader::start(OpenedPicture picture, QSize screen, PictureFit fit)
{
    assert(!busy_);
    const bool awaited = picture.kind() == PictureKind::Metafile;
    {
        const std::lock_guard lock(channel_->mutex);
        channel_->awaitedRunning = awaited;
    }
    auto decode = [channel = channel_, picture = std::move(picture), screen, fit, awaited] {
        std::optional<ScreenPicture> decoded;
        std::exception_ptr error;
        try {
            decoded = picture.decode(screen, fit);
        } catch (...) {
            error = std::current_exception();
        }
        const std::lock_guard lock(channel->mutex);
        // Before the outcome is posted: the next decode may start as soon as it is taken.
        if (awaited) {
            channel->awaitedRunning = false;
            channel->done.notify_all();
        }
        if (PictureLoader* receiver = channel->receiver) {
            // Posted while the lock keeps the receiver alive; a receiver gone
            // before the call comes drops it with its other posted events.
            QMetaObject::invokeMethod(
                receiver,
                [receiver, shown = decoded.value_or(ScreenPicture{}), screen, error] {
                    receiver->finish(shown, screen, error);
                },
                Qt::QueuedConnection);
        }
    };
    try {
        std::thread(std::move(decode)).detach();
    } catch (...) {
        // No thread to be had: nothing runs, nothing to wait for.
        const std::lock_guard lock(channel_->mutex);
        channel_->awaitedRunning = false;
        throw;
    }
    busy_ = true;
}

void PictureLoader::finish(const ScreenPicture& picture, QSize screen, std::exception_ptr error)
{
    busy_ = false;
    if (error)
        emit failed(error);
    else
        emit decoded(picture, screen);
}

} // namespace platform
