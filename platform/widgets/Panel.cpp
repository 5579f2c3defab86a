/*
 * Paints a panel from the outside in and turns left-button presses and releases into clicks. Each
 * painting step draws its rings in the rectangle left by the one before and shrinks it, so the
 * order of the calls sets the layout; the fill takes what remains. The setters store a value and
 * ask for a repaint.
 */
#include "platform/widgets/Panel.h"

#include "platform/widgets/ScreenColour.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {

// One ring of a bevel, `width` pixels deep, drawn inside `area`, which then shrinks by that much. The light edge
// takes the top row and the left column but for the corners that the dark edge owns (top right and bottom left).
void drawFrame(QPainter& painter, QRect& area, const QColor& light, const QColor& dark, int width)
{
    // Each ring takes a pixel off every side: a width of 3 turns 100 x 50 into 94 x 44. A width of
    // zero or less draws nothing, and a small panel stops once its area is used up.
    for (int ring = 0; ring < width && area.width() > 0 && area.height() > 0; ++ring) {
        painter.setPen(light);
        painter.drawLine(area.left(), area.top(), area.right() - 1, area.top());
        painter.drawLine(area.left(), area.top(), area.left(), area.bottom() - 1);
        painter.setPen(dark);
        painter.drawLine(area.right(), area.top(), area.right(), area.bottom());
        painter.drawLine(area.left(), area.bottom(), area.right(), area.bottom());
        area.adjust(1, 1, -1, -1);
    }
}

void drawBevel(QPainter& painter, QRect& area, Panel::Bevel bevel, int width)
{
    if (bevel == Panel::None)
        return;
    const QColor highlight = screenColour(colourNumber(SystemColour::ButtonHighlight));
    const QColor shadow = screenColour(colourNumber(SystemColour::ButtonShadow));
    // Lowered is the same frame with the two colours swapped.
    if (bevel == Panel::Raised)
        drawFrame(painter, area, highlight, shadow, width);
    else
        drawFrame(painter, area, shadow, highlight, width);
}

} // namespace

Panel::Panel(QWidget* parent) : QWidget(parent), colour_(colourNumber(SystemColour::ButtonFace)) {}

void Panel::setColour(std::int64_t colour)
{
    colour_ = checkedColour(colour);
    update();
}

void Panel::setBevelInner(Bevel bevel)
{
    bevelInner_ = bevel;
    update();
}

void Panel::setBevelOuter(Bevel bevel)
{
    bevelOuter_ = bevel;
    update();
}

void Panel::setBevelWidth(int width)
{
    bevelWidth_ = width;
    update();
}

void Panel::setBorderWidth(int width)
{
    borderWidth_ = width;
    update();
}

void Panel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor fill = screenColour(colour_);
    QRect area = rect();
    drawBevel(painter, area, bevelOuter_, bevelWidth_);
    // The border is a frame whose light and dark edges are both the fill colour, so it looks flat
    // and only sets the bevels apart.
    drawFrame(painter, area, fill, fill, borderWidth_);
    drawBevel(painter, area, bevelInner_, bevelWidth_);
    painter.fillRect(area, fill);
}

void Panel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    event->accept();
}

void Panel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Qt sends the release to the widget that took the press even when the pointer has left it,
    // hence the position test.
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    // Cleared before the signal, so no member is touched after the connected slots have run.
    pressed_ = false;
    if (click)
        emit clicked();
}

} // namespace platform
