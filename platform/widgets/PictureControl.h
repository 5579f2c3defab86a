#pragma once

#include "platform/painting/ScreenPicture.h"
#include "platform/widgets/PictureLoader.h"

#include <QWidget>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// A picture control that covers its parent, showing its picture unscaled and
// centred: at ((width - picture width) div 2, (height - picture height) div 2),
// the division taking the sign and truncating toward zero. What the picture
// does not cover shows the parent's colour. Pictures are decoded once, when
// loaded, and only the part that the control's viewport can show; opening and
// decoding run beside the GUI thread, and the picture shown stays until the
// new one is ready.
class PictureControl : public QWidget {
    Q_OBJECT

public:
    explicit PictureControl(QWidget* parent = nullptr);

    // The size the pictures are decoded for: the size the control will have
    // (its window may not have reached it yet when the first picture loads).
    void setViewport(QSize viewport);
    QSize viewport() const { return viewport_; }
    // Whether the pictures loaded from now on are fitted to the viewport
    // (Unscaled by default).
    void setFit(PictureFit fit) { fit_ = fit; }

    // Loads a picture from a drive-letter file name ("C:\PICS\A.BMP") whose
    // host file a listing has already found. A name of no known kind throws
    // here, before the file system is asked; the file is opened and decoded
    // beside the GUI thread. A host file gone since the listing is looked up
    // again by the name, so a file renamed only in case is still found. When
    // the load succeeds, the picture replaces the one shown and only what the
    // old and the new picture cover repaints (pictureLoaded); when it fails
    // (a file that cannot be opened, a picture not valid), the picture shown
    // before stays (loadFailed with the system's message). A load still under
    // way is superseded: its outcome never comes.
    void loadFromFile(const std::string& fileName, const std::filesystem::path& listedHostFile);
    // Whether a picture is being loaded.
    bool loading() const;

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
    // Where the decoded part of the picture lies in the control (empty
    // without a picture); it may reach beyond the control.
    QRect pictureRect() const;
    void updateOpacity();
    void showDecoded(const ScreenPicture& picture, QSize decodedFor, const std::filesystem::path& hostFile);
    void fail(std::exception_ptr error);
    // A control grown past what its picture was decoded for decodes it again.
    void decodeAgainIfOutgrown();

    QSize viewport_;
    PictureFit fit_ = PictureFit::Unscaled;
    std::optional<ScreenPicture> picture_;
    QSize decodedFor_;
    std::filesystem::path hostFile_;
    std::string fileName_;
    // The file being loaded, and whether it is a decode again of the picture
    // shown, whose failure says nothing (the file went since it was shown).
    std::string loadingFileName_;
    bool decodingAgain_ = false;
    PictureLoader loader_;
};

} // namespace platform
