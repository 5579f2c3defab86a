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
                         std::shared_ptr<ReplyChannel> reply)
    : source_(std::move(source)), screen_(screen), fit_(fit), control_(control), reply_(std::move(reply))
{}

void PictureLoad::run()
{
    if (cancelled())
        return;
    try {
        auto [opened, hostFile] = openPicture(source_, cancelled());
        hostFile_ = std::move(hostFile);
        picture_ = opened.decode(screen_, fit_);
    } catch (...) {
        error_ = std::current_exception();
    }
    if (cancelled())
        return;
    reply_->post([load = std::static_pointer_cast<PictureLoad>(shared_from_this())] { load->control_->loaded(*load); });
}

} // namespace platform
