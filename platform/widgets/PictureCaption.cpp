/*
 * Composes a one-line caption and lays it as a child widget over the picture it names. A finished
 * load or a resize of the control leads to follow(), which has captionText() fit the text to the
 * control's width, then stores it and sizes the widget around it; paintEvent() draws only that
 * stored text. Measuring uses the widget's own font, so the font is set before the first follow().
 */
#include "platform/widgets/PictureCaption.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/PictureControl.h"

#include <QEvent>
#include <QPainter>

namespace platform {
namespace {

// As the credit's two labels: the letters at 6,6 from the corner, their shadow at 9,9.
constexpr int margin = 6;
constexpr int shadowOffset = 3;

} // namespace

QString captionText(const std::string& fileName, const std::optional<LocalDateTime>& dateTaken,
                    const RegionalSettings& regional, const QFontMetrics& metrics, int width)
{
    const QString full = QString::fromStdString(fileName);
    // Without a backslash lastIndexOf() gives -1, so mid(0) keeps the whole name.
    const QString name = full.mid(full.lastIndexOf(u'\\') + 1);
    const QString date =
        dateTaken ? QStringLiteral(" – ") + QString::fromStdString(shortDateText(*dateTaken, regional)) : QString();
    if (metrics.horizontalAdvance(name + date) <= width)
        return name + date;
    // The parts measured apart may round a pixel wider than joined: the room shrinks until the whole fits.
    for (int room = width - metrics.horizontalAdvance(date); room > 0; --room) {
        // With width 100 and a date of 40 px the first room is 60; if the joined text then
        // measures 101, the next try cuts the name to 59.
        const QString cut = metrics.elidedText(name, Qt::ElideRight, room);
        if (cut.isEmpty())
            break;
        if (metrics.horizontalAdvance(cut + date) <= width)
            return cut + date;
    }
    // Too narrow even for the ellipsis beside the date: the date stays whole all the same.
    return QStringLiteral("…") + date;
}

PictureCaption::PictureCaption(PictureControl& control) : QWidget(&control), control_(control)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(false);
    setFont(designFont(15));
    hide();
    control.installEventFilter(this);
    connect(&control, &PictureControl::pictureLoaded, this, &PictureCaption::follow);
    // A picture loaded before the caption existed has already had its pictureLoaded, so it is
    // taken up here.
    if (control.hasPicture())
        follow();
}

void PictureCaption::follow()
{
    if (!control_.hasPicture())
        return;
    const QFontMetrics metrics(font());
    const int width = control_.width() - 2 * margin - shadowOffset;
    const QString text = captionText(control_.fileName(), control_.picture().dateTaken,
                                     Application::current().regional(), metrics, width);
    const QSize size(metrics.horizontalAdvance(text) + shadowOffset, metrics.height() + shadowOffset);
    const QRect place(QPoint(margin, control_.height() - margin - size.height()), size);
    if (text == text_ && place == geometry() && isVisible())
        return;
    text_ = text;
    setGeometry(place);
    update();
    show();
}

void PictureCaption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    // The widget is shadowOffset larger than the text both ways, so the shifted shadow still falls
    // inside it. The shadow goes first, to lie under the letters.
    const QRect letters = rect().adjusted(0, 0, -shadowOffset, -shadowOffset);
    painter.setPen(Qt::black);
    painter.drawText(letters.translated(shadowOffset, shadowOffset), Qt::AlignLeft | Qt::AlignTop, text_);
    painter.setPen(Qt::white);
    painter.drawText(letters, Qt::AlignLeft | Qt::AlignTop, text_);
}

bool PictureCaption::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs before the control's own resizeEvent(), but width() and height() already
    // give the new size.
    if (watched == &control_ && event->type() == QEvent::Resize)
        follow();
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
