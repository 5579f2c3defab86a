/*
 * Builds a number field from a line editor and two arrow buttons. Arrow keys and held or clicked
 * buttons all end in SpinEdit::stepBy, which reads the text, adds the increment and writes the
 * clamped result back. The text is the only store of the value, so typed or pasted input may be
 * out of bounds or no number until a step or a loss of focus deals with it. Refused keys come back
 * as a signal and make a beep.
 */
#include "platform/widgets/SpinEdit.h"

#include "platform/base/IntegerText.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace platform {

namespace {
constexpr int buttonWidth = 15;
}

// The repeat timer is built disabled; a press of the left button starts it and the release stops
// it.
SpinButton::SpinButton(Qt::ArrowType direction, QWidget* parent)
    : QWidget(parent), direction_(direction), repeat_(this, firstDelayMs, false)
{
    setFocusPolicy(Qt::NoFocus);
    connect(&repeat_, &Timer::tick, this, &SpinButton::repeat);
}

void SpinButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, palette().button());
    // Swapping the light and dark edges makes the button look pressed in; the arrow moves one
    // pixel right and down with it.
    const QColor topLeft = down_ ? palette().dark().color() : palette().light().color();
    const QColor bottomRight = down_ ? palette().light().color() : palette().dark().color();
    painter.setPen(topLeft);
    painter.drawLine(area.topLeft(), area.topRight());
    painter.drawLine(area.topLeft(), area.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.topRight(), area.bottomRight());

    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = area.adjusted(3, 2, -3, -2).translated(down_ ? 1 : 0, down_ ? 1 : 0);
    const auto primitive = direction_ == Qt::UpArrow ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown;
    style()->drawPrimitive(primitive, &arrow, &painter, this);
}

void SpinButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    held_ = true;
    down_ = true;
    // An earlier hold may have left the interval at repeatMs, so the first delay is set again for
    // each press.
    repeat_.setInterval(firstDelayMs);
    repeat_.setEnabled(true);
    // The button takes no focus itself; focus given to the SpinEdit passes through its proxy to
    // the editor.
    if (QWidget* field = parentWidget())
        field->setFocus(Qt::MouseFocusReason);
    update();
}

void SpinButton::mouseMoveEvent(QMouseEvent* event)
{
    // Qt keeps sending moves to the pressed widget outside its bounds, so a drag off the arrow and
    // back is noticed here.
    if (!held_)
        return;
    const bool over = rect().contains(event->position().toPoint());
    if (over != down_) {
        down_ = over;
        update();
    }
}

void SpinButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !held_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The state is cleared before the signal, so a slot finds the button already up. Held for 650
    // ms, the button steps at 400, 500 and 600 ms and once more on release, four in all; released
    // off the arrow, it adds no last step.
    held_ = false;
    down_ = false;
    repeat_.setEnabled(false);
    update();
    if (rect().contains(event->position().toPoint()))
        emit step();
}

void SpinButton::repeat()
{
    // After the first delay the repeat runs at its own pace; while the pointer
    // is off the arrow it keeps time but does not step.
    if (repeat_.interval() != repeatMs)
        repeat_.setInterval(repeatMs);
    if (down_)
        emit step();
}

// The decimal separator is read once, so a later change of locale does not reach an existing
// editor.
SpinEditor::SpinEditor(QWidget* parent) : QLineEdit(parent), decimalSeparator_(QLocale::system().decimalPoint())
{
    // Composed input would reach the text without passing the key filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void SpinEditor::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        event->accept();
        emit step(+1);
        return;
    case Qt::Key_Down:
        event->accept();
        emit step(-1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        emit refused();
        return;
    default: break;
    }
    // Control with a letter is a control key (Ctrl+V pastes), whatever text the keyboard layer puts on it.
    const bool controlKey = (event->modifiers() & Qt::ControlModifier) && !(event->modifiers() & Qt::AltModifier);
    if (!controlKey && !acceptable(event->text())) {
        event->accept();
        emit refused();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SpinEditor::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Leaving the field for another control counts; the window losing the keyboard to another program does not.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit focusLost();
}

bool SpinEditor::acceptable(const QString& typed) const
{
    // Empty text passes, so keys that type nothing, such as Left or Home, still reach QLineEdit.
    // One bad character refuses the whole text of the key event.
    return std::all_of(typed.begin(), typed.end(), [this](QChar c) {
        const char16_t code = c.unicode();
        const bool control = code < 0x20 || code == 0x7F;
        const bool digit = code >= u'0' && code <= u'9';
        return control || digit || code == u'+' || code == u'-' || decimalSeparator_.contains(c);
    });
}

SpinEdit::SpinEdit(QWidget* parent)
    : QWidget(parent), editor_(new SpinEditor(this)), up_(new SpinButton(Qt::UpArrow, this)),
      down_(new SpinButton(Qt::DownArrow, this))
{
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(editor_);
    editor_->setText(QStringLiteral("0"));
    connect(editor_, &SpinEditor::step, this, &SpinEdit::stepBy);
    connect(editor_, &SpinEditor::refused, this, [] { QApplication::beep(); });
    connect(editor_, &SpinEditor::focusLost, this, &SpinEdit::clampOnExit);
    connect(up_, &SpinButton::step, this, [this] { stepBy(+1); });
    connect(down_, &SpinButton::step, this, [this] { stepBy(-1); });
}

// Not clamped: with a maximum of 100, the text "250" reads as 250 while it stands.
std::int32_t SpinEdit::value() const { return parseInteger(editor_->text().toStdString()).value_or(minValue_); }

void SpinEdit::setValue(std::int64_t value) { editor_->setText(QString::number(clamped(value))); }

std::int32_t SpinEdit::clamped(std::int64_t value) const
{
    // With the bounds crossed they are ignored and only the 32-bit range holds; std::clamp must
    // not be given a low bound above the high one.
    if (minValue_ > maxValue_)
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, minValue_, maxValue_));
}

void SpinEdit::stepBy(int direction)
{
    // Computed wide, so a step from the largest integer stops at the bound instead of wrapping round.
    setValue(std::int64_t(value()) + std::int64_t(direction) * increment_);
}

void SpinEdit::clampOnExit()
{
    const auto number = parseInteger(editor_->text().toStdString());
    // Only a number outside the bounds is rewritten, "150" becoming "100"; empty or unreadable
    // text stays as it is.
    if (number && clamped(*number) != *number)
        setValue(*number);
}

void SpinEdit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A widget narrower than the buttons gives them all its width and the editor none, so no width
    // goes negative.
    const int buttons = std::min(buttonWidth, width());
    const int editWidth = width() - buttons;
    editor_->setGeometry(0, 0, editWidth, height());
    const int upHeight = height() / 2;
    up_->setGeometry(editWidth, 0, buttons, upHeight);
    // The lower button takes the odd pixel: a height of 25 splits into 12 and 13.
    down_->setGeometry(editWidth, upHeight, buttons, height() - upHeight);
}

} // namespace platform
