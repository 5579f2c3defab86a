#pragma once

#include "platform/base/Regional.h"

#include <QFontMetrics>
#include <QString>
#include <QWidget>

#include <optional>
#include <string>

namespace platform {

class PictureControl;

// The caption of a picture: its listed name (the part of "C:\PICS\A.JPG" after the last backslash), then, with a date
// taken, " – " and the date by the regional short form. A name wider than `width` with the date is cut with "…"; the
// date stays whole.
QString captionText(const std::string& fileName, const std::optional<LocalDateTime>& dateTaken,
                    const RegionalSettings& regional, const QFontMetrics& metrics, int width);

// Names the picture a control shows, in its bottom-left corner in the credit's style: white letters over their
// black shadow 3 px right and down, so they read on any picture. Follows the control's loads and size; nothing
// shows before the first picture, and a failed load keeps the caption of the picture that stays.
class PictureCaption : public QWidget {
    Q_OBJECT

public:
    explicit PictureCaption(PictureControl& control);

    const QString& text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The text for the control's picture and width, and the place it takes.
    void follow();

    PictureControl& control_;
    QString text_;
};

} // namespace platform
