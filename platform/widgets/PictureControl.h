#pragma once

#include "platform/painting/ScreenPicture.h"
#include "platform/widgets/PictureFade.h"
#include "platform/widgets/PictureLoad.h"

#include <QTimer>
#include <QWidget>

#include <chrono>

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class ReplyChannel;

// Covers its parent, the picture unscaled and centred by the old division (signed, truncating toward zero); the
// rest shows the parent's colour. Decoded once, as far as the viewport shows, on the worker; the control owns each
// load to its swap, and the shown picture stays until the new one is ready.
class PictureControl : public QWidget {
    Q_OBJECT

public:
    explicit PictureControl(QWidget* parent = nullptr);
    // A load under way is cancelled: its file reads as empty from then on.
    ~PictureControl() override;

    // The size the pictures are decoded for: the size the control will have
    // (its window may not have reached it yet when the first picture loads).
    void setViewport(QSize viewport);
    QSize viewport() const { return viewport_; }
    // Whether the pictures loaded from now on are fitted to the viewport (Unscaled by default).
    void setFit(PictureFit fit);
    // Whether photos load, or only the old program's kinds (a photo's name is then an unknown extension).
    void setPhotos(bool shown) { photos_ = shown; }
    // The milliseconds over which a new picture fades in over what is shown (0, the default: it cuts in).
    void setFade(int milliseconds) { fade_.setDuration(std::chrono::milliseconds(milliseconds)); }
    // The fade under way, if any (its clock can be set for tests).
    PictureFade& fade() { return fade_; }

    // Loads fileName ("C:\PICS\A.BMP") from the listing's host file, looked up by name again if it went (a rename
    // in case is still found); an unknown kind throws before the file system is asked. Success repaints what the
    // old and new picture cover (pictureLoaded), failure keeps it (loadFailed); a superseded load never reports.
    void loadFromFile(const std::string& fileName, const std::filesystem::path& listedHostFile);
    // Whether a picture is being loaded.
    bool loading() const { return load_ != nullptr; }
    // Opens and decodes a picture ahead, beside what shows, from `after` on, so that a loadFromFile of it later
    // only swaps it in (while the file is still as it was read: else it is loaded then as ever, as it is when that
    // load comes before it started). Nothing is shown or reported before that load, a failure neither. One at a
    // time: one made before is dropped, as it is when the viewport or the fit changes.
    void loadAhead(const std::string& fileName, const std::filesystem::path& listedHostFile,
                   std::chrono::milliseconds after = {});
    // A load made ahead elsewhere, run to its end, in place of one of loadAhead. `asRead`: the loadFromFile that asks
    // for it shows its outcome at once, the file not looked at again (the show's first picture, read at its start).
    void adoptAhead(std::shared_ptr<PictureLoad> load, bool asRead = false);
    // Whether a picture is held or being decoded ahead.
    bool hasAhead() const { return ahead_ != nullptr; }

    bool hasPicture() const { return picture_.has_value(); }
    const ScreenPicture& picture() const { return *picture_; }
    // The drive-letter name the picture shown was loaded from.
    const std::string& fileName() const { return fileName_; }
    // Where the picture's top-left corner lies in the control.
    QPoint pictureOrigin() const;

signals:
    void mouseMoved(QPoint position);
    void pictureLoaded();
    void loadFailed(std::exception_ptr error);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class PictureLoad;
    // A load's outcome, back on the GUI thread; a superseded one is dropped.
    void loaded(const PictureLoad& load);
    void finish(const PictureLoad& load);
    // Where the decoded part of the picture lies in the control (empty
    // without a picture); it may reach beyond the control.
    QRect pictureRect() const;
    QRect rectOf(const ScreenPicture& picture) const;
    void updateOpacity();
    // What the control shows in area, over the window's colour: the picture, or the fade's blend where it runs.
    QImage frameOf(QRect area) const;
    void drawShown(QPainter& painter, QRect target) const;
    // A frame of the fade: its area drawn again (after the last, with the picture alone).
    void fadeFrame(QRect area);
    // Whether the painter paints the own backing store of a window Qt never shows.
    bool paintsUnseen(const QPainter& painter) const;
    // The size pictures are decoded for now.
    QSize screenSize() const;
    // Starts a load on the worker, taking over what `ahead` read if it still holds; one under way is superseded.
    void startLoad(PictureSource source, QSize screen, std::shared_ptr<PictureLoad> ahead = nullptr);
    // Cancels the load ahead; it is not used.
    void dropAhead();
    // The load ahead is dropped once it is not for the size and fit pictures are decoded for now.
    void dropAheadNotServing();
    void showDecoded(const PictureLoad& load);
    void fail(std::exception_ptr error);
    // A control grown past what its picture was decoded for decodes it again.
    void decodeAgainIfOutgrown();

    QSize viewport_;
    PictureFit fit_ = PictureFit::Unscaled;
    bool photos_ = true;
    std::optional<ScreenPicture> picture_;
    QSize decodedFor_;
    std::filesystem::path hostFile_;
    std::string fileName_;
    // The file being loaded, and whether it is a decode again of the picture
    // shown, whose failure says nothing (the file went since it was shown).
    std::string loadingFileName_;
    bool decodingAgain_ = false;
    std::shared_ptr<ReplyChannel> reply_;
    std::shared_ptr<PictureLoad> load_;
    std::shared_ptr<PictureLoad> ahead_;
    bool aheadAsRead_ = false;
    // Runs while the load ahead waits for its start.
    QTimer aheadStart_;
    PictureFade fade_;
};

} // namespace platform
