#pragma once

#include "platform/base/Worker.h"
#include "platform/files/DosFileSystem.h"
#include "platform/painting/ScreenPicture.h"

#include <QSize>

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class PictureControl;
class ReplyChannel;

// The file a load opens.
struct PictureSource {
    std::filesystem::path hostFile; // as a listing found it
    std::string fileName;           // the drive-letter name: the kind and the messages
    // When given, a host file that will not open is looked up again by the
    // drive-letter name there (a file renamed only in case is still found).
    std::optional<DosFileSystem> lookAgainIn;
};

// One picture's open and decode on the worker, for a screen of a size; its outcome goes back to its control on the
// GUI thread unless cancelled first. The job owns everything it uses, so nothing goes away under it.
class PictureLoad : public Worker::Job {
public:
    PictureLoad(PictureSource source, QSize screen, PictureFit fit, PictureControl* control,
                std::shared_ptr<ReplyChannel> reply);

    void run() override;

    QSize screen() const { return screen_; }
    // The outcome, once it is back on the GUI thread: a picture or an error.
    const ScreenPicture& picture() const { return picture_; }
    const std::filesystem::path& hostFile() const { return hostFile_; }
    std::exception_ptr error() const { return error_; }

private:
    PictureSource source_;
    QSize screen_;
    PictureFit fit_;
    PictureControl* control_;
    std::shared_ptr<ReplyChannel> reply_;
    ScreenPicture picture_;
    std::filesystem::path hostFile_;
    std::exception_ptr error_;
};

} // namespace platform
