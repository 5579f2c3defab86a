#pragma once

#include "platform/picture/ScreenPicture.h"

#include <QWidget>

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// A picture control that covers its parent, showing its picture unscaled and
// centred: at ((width - picture width) div 2, (height - picture height) div 2),
// the division taking the sign and truncating toward zero. What the picture
// does not cover shows the parent's colour. Pictures are decoded once, when
// loaded, and only the part that the control's viewport can show.
class PictureControl : public QWidget {
    Q_OBJECT

public:
    explicit PictureControl(QWidget* parent = nullptr);

    // The size the pictures are decoded for: the size the control will have
    // (its window may not have reached it yet when the first picture loads).
    void setViewport(QSize viewport);
    QSize viewport() const { return viewport_; }

    // Loads a picture from a drive-letter file name ("C:\PICS\A.BMP"). On
    // failure it throws with the system's message and keeps the picture shown
    // before; on success the whole control repaints.
    void loadFromFile(const std::string& fileName);

    bool hasPicture() const { return picture_.has_value(); }
    const ScreenPicture& picture() const { return *picture_; }
    // The drive-letter name the picture shown was loaded from.
    const std::string& fileName() const { return fileName_; }
    // Where the picture's top-left corner lies in the control.
    QPoint pictureOrigin() const;

signals:
    void mouseMoved(QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateOpacity();

    QSize viewport_;
    std::optional<ScreenPicture> picture_;
    std::filesystem::path hostFile_;
    std::string fileName_;
};

} // namespace platform
