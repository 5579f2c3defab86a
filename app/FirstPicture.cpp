#include "app/FirstPicture.h"

#include "saver/logic/Slideshow.h"
#include "settings/SaverSettings.h"
#include "platform/base/Errors.h"
#include "platform/files/DataRootSetup.h"
#include "platform/files/DriveTable.h"
#include "platform/picture/PictureKind.h"

#include <random>
#include <thread>

namespace {

// Metafiles are drawn with Qt's painter and fonts; an unknown kind (a photo where only the old kinds count too) is
// the show's to report.
bool decodesWithoutQt(const std::string& name, platform::PictureKinds kinds)
{
    try {
        return platform::pictureKindOf(name, kinds) != platform::PictureKind::Metafile;
    } catch (const platform::InvalidGraphic&) {
        return false;
    }
}

std::shared_ptr<EarlyShow> makeEarlyShow(const std::function<std::optional<QSize>()>& screenSize,
                                         const SaverOptions& options)
{
    if (!platform::driveTableExists() || platform::samplesMissing())
        return nullptr;
    auto shown = std::make_shared<EarlyShow>();
    shown->system = std::make_unique<platform::DosFileSystem>(platform::DriveTable::ofDataRoot());
    // A folder option no drive holds is the run's to report; nothing is made early then.
    const settings::SaverSettings saverSettings(resolveOverrides(options, *shown->system));
    shown->mask = saverSettings.readMask();
    shown->subfolders = saverSettings.readSubfolders();
    shown->pathText = saverSettings.readPath();
    // A fresh file list's listing, as the show handler's list box starts with.
    shown->listing = std::make_unique<platform::FileListing>(*shown->system, "*.*");
    try {
        shown->listing->choose(shown->mask, shown->subfolders, shown->pathText);
    } catch (...) {
        // Raised by the show handler at its step.
        shown->error = std::current_exception();
        return shown;
    }
    if (shown->listing->count() == 0)
        return shown;
    const std::optional<QSize> screen = screenSize();
    if (!screen)
        return shown;
    // The show's first take, in the listing's order or shuffled as the show will shuffle.
    Slideshow order;
    if (saverSettings.readShuffle()) {
        shown->shuffleSeed = std::random_device()();
        order.shuffle(*shown->shuffleSeed);
    }
    order.restart();
    const std::size_t first = order.takeNext(shown->listing->count()).value_or(0);
    const std::string name = Slideshow::fullName(shown->listing->folderText(), shown->listing->name(first));
    if (!decodesWithoutQt(name, saverSettings.showsPhotos() ? platform::PictureKinds::WithPhotos
                                                            : platform::PictureKinds::Old))
        return shown;
    const platform::PictureFit fit = saverSettings.readFill()  ? platform::PictureFit::FillScreen
                                     : saverSettings.readFit() ? platform::PictureFit::FitToScreen
                                                               : platform::PictureFit::Unscaled;
    shown->picture = std::make_shared<platform::PictureLoad>(
        platform::PictureSource{shown->listing->hostFile(first), name, *shown->system}, *screen, fit);
    shown->picture->run();
    return shown;
}

} // namespace

EarlyShowResult startEarlyShow(std::optional<QSize> screen, const SaverOptions& options)
{
    return startEarlyShow([screen] { return screen; }, options);
}

EarlyShowResult startEarlyShow(std::function<std::optional<QSize>()> screenSize, const SaverOptions& options)
{
    std::promise<std::shared_ptr<EarlyShow>> made;
    EarlyShowResult result = made.get_future().share();
    std::thread([screenSize = std::move(screenSize), options, made = std::move(made)]() mutable {
        std::shared_ptr<EarlyShow> shown;
        try {
            shown = makeEarlyShow(screenSize, options);
        } catch (...) {
            // Whatever failed here the show handler meets again at its own step.
            shown.reset();
        }
        made.set_value(std::move(shown));
    }).detach();
    return result;
}
