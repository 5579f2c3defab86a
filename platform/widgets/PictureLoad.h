#pragma once

#include "platform/base/FileIdentity.h"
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
//
// A load made ahead (no control, no reply) keeps its outcome for a later load of the same file, given as `ahead`:
// the worker runs jobs in order, so that one has run by then. The later load takes the outcome over only while the
// file is what was read (FileIdentity), else it opens and decodes the file as any load does.
class PictureLoad : public Worker::Job {
public:
    PictureLoad(PictureSource source, QSize screen, PictureFit fit, PictureControl* control = nullptr,
                std::shared_ptr<ReplyChannel> reply = nullptr, std::shared_ptr<PictureLoad> ahead = nullptr);

    void run() override;

    // Whether this load's outcome would be the one of a load of `source` for that screen and fit.
    bool serves(const PictureSource& source, QSize screen, PictureFit fit) const;

    QSize screen() const { return screen_; }
    PictureFit fit() const { return fit_; }
    // The outcome, once it is back on the GUI thread: a picture or an error.
    const ScreenPicture& picture() const { return picture_; }
    const std::filesystem::path& hostFile() const { return hostFile_; }
    std::exception_ptr error() const { return error_; }

private:
    // The outcome of the load made ahead, if its file is still the one it read.
    bool takeAhead();

    PictureSource source_;
    QSize screen_;
    PictureFit fit_;
    PictureControl* control_;
    std::shared_ptr<ReplyChannel> reply_;
    ScreenPicture picture_;
    std::filesystem::path hostFile_;
    std::exception_ptr error_;
    std::shared_ptr<PictureLoad> ahead_;
    // The file as it was opened; nothing when it did not open.
    std::optional<FileIdentity> identity_;
    // Whether the job ran to its end uncancelled (read on the worker only).
    bool finished_ = false;
};

} // namespace platform
