#pragma once

#include <QMetaObject>
#include <QObject>

#include <memory>
#include <mutex>
#include <utility>

namespace platform {

// Every worker job's way back to the object on the GUI thread that posted it, for as long as that object lives. The
// job keeps the channel (shared), the object closes it when it goes: a reply after that is dropped.
class ReplyChannel {
public:
    explicit ReplyChannel(QObject* receiver) : receiver_(receiver) {}

    static std::shared_ptr<ReplyChannel> to(QObject* receiver) { return std::make_shared<ReplyChannel>(receiver); }

    // Posts `reply` to run on the receiver's thread; nothing once closed.
    template <class Reply> void post(Reply&& reply)
    {
        // Posted while the lock keeps the receiver alive; a receiver gone
        // before the call comes drops it with its other posted events.
        const std::lock_guard lock(mutex_);
        if (receiver_)
            QMetaObject::invokeMethod(receiver_, std::forward<Reply>(reply), Qt::QueuedConnection);
    }

    void close()
    {
        const std::lock_guard lock(mutex_);
        receiver_ = nullptr;
    }

private:
    std::mutex mutex_;
    QObject* receiver_;
};

} // namespace platform
