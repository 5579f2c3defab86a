#include "platform/widgets/PictureLoad.h"

#include "platform/base/Errors.h"
#include "platform/widgets/PictureControl.h"
#include "platform/widgets/ReplyChannel.h"

namespace platform {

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

PictureLoad::PictureLoad(PictureSource source, QSize screen, PictureFit fit, PictureControl* control,
                         std::shared_ptr<ReplyChannel> reply, std::shared_ptr<PictureLoad> ahead)
    : source_(std::move(source)), screen_(screen), fit_(fit), control_(control), reply_(std::move(reply)),
      ahead_(std::move(ahead))
{}

bool PictureLoad::serves(const PictureSource& source, QSize screen, PictureFit fit) const
{
    return source.fileName == source_.fileName && source.hostFile == source_.hostFile && screen == screen_ &&
           fit == fit_;
}

void PictureLoad::run()
{
    if (cancelled())
        return;
    if (!takeAhead()) {
        try {
            auto [opened, hostFile] = openPicture(source_, cancelled());
            hostFile_ = std::move(hostFile);
            identity_ = opened.identity();
            picture_ = opened.decode(screen_, fit_);
        } catch (...) {
            error_ = std::current_exception();
        }
    }
    // What was read ahead goes with the job that took it.
    ahead_.reset();
    if (cancelled())
        return;
    finished_ = true;
    if (reply_)
        reply_->post(
            [load = std::static_pointer_cast<PictureLoad>(shared_from_this())] { load->control_->loaded(*load); });
}

bool PictureLoad::takeAhead()
{
    // A file looked up again by name, or one that did not open, is read again as it would be now.
    if (!ahead_ || !ahead_->finished_ || !ahead_->identity_ || ahead_->hostFile_ != source_.hostFile ||
        identityOfPath(source_.hostFile) != ahead_->identity_)
        return false;
    picture_ = std::move(ahead_->picture_);
    error_ = ahead_->error_;
    hostFile_ = ahead_->hostFile_;
    identity_ = ahead_->identity_;
    return true;
}

} // namespace platform
