#pragma once

#include "platform/picture/ScreenPicture.h"

#include <QObject>
#include <QSize>

#include <exception>
#include <memory>

namespace platform {

// Decodes one picture at a time on a thread of its own, so that a picture
// whose decoding takes long leaves the window answering keys, the pointer and
// the clock. The outcome comes back on the GUI thread as a signal.
class PictureLoader : public QObject {
    Q_OBJECT

public:
    explicit PictureLoader(QObject* parent = nullptr);
    // A bitmap or icon still being decoded is left to finish on its own and
    // its outcome is dropped, so that the program can end at once. A metafile
    // is played with Qt's painter and fonts, which must not go away under
    // it: that decode is waited for.
    ~PictureLoader() override;

    // Whether a decode is running; its outcome has not come yet.
    bool busy() const { return busy_; }
    // Starts decoding the opened file for a screen of that size, fitted to
    // it or not. Only while not busy.
    void start(OpenedPicture picture, QSize screen, PictureFit fit);

signals:
    void decoded(const platform::ScreenPicture& picture, QSize screen);
    void failed(std::exception_ptr error);

private:
    struct Channel;
    void finish(const ScreenPicture& picture, QSize screen, std::exception_ptr error);

    std::shared_ptr<Channel> channel_;
    bool busy_ = false;
};

} // namespace platform
