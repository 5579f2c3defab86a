#include "platform/widgets/Label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

namespace platform {

Label::Label(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setMouseTracking(true);
}

void Label::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    fitToText();
    updateShortcut();
    update();
}

void Label::setColour(const QColor& colour)
{
    colour_ = colour;
    update();
}

void Label::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

void Label::setWordWrap(bool wrap)
{
    wordWrap_ = wrap;
    update();
}

void Label::setAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    fitToText();
}

void Label::setFocusControl(QWidget* control)
{
    focusControl_ = control;
    updateShortcut();
}

QString Label::shownText() const
{
    QString shown;
    for (qsizetype i = 0; i < text_.size(); ++i) {
        if (text_[i] == u'&' && i + 1 < text_.size())
            ++i;
        shown += text_[i];
    }
    return shown;
}

void Label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(colour_);
    const int wrap = wordWrap_ ? int(Qt::TextWordWrap) : 0;
    const int horizontal = int(alignment_ & Qt::AlignHorizontal_Mask);
    painter.drawText(rect(), horizontal | int(Qt::AlignTop) | wrap | int(Qt::TextShowMnemonic), text_);
}

void Label::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void Label::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        fitToText();
    QWidget::changeEvent(event);
}

bool Label::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // After QWidget's handling, which marks the label polished.
    if (event->type() == QEvent::Polish && fitPending_)
        fitToText();
    return handled;
}

void Label::fitToText()
{
    if (!autoSize_)
        return;
    // Measuring loads the font, the dearest step of making a window: an empty label
    // not yet shown measures when polished, so a window never shown never pays.
    fitPending_ = text_.isEmpty() && !testAttribute(Qt::WA_WState_Polished);
    if (fitPending_)
        return;
    const QFontMetrics metrics(font());
    const QString shown = shownText();
    resize(metrics.horizontalAdvance(shown), metrics.height());
}

void Label::updateShortcut()
{
    delete shortcut_;
    shortcut_ = nullptr;
    // Labels without a focus control (the saver's clock among them, whose
    // text changes every tick) have no accelerator to look for.
    if (!focusControl_)
        return;
    const QKeySequence key = QKeySequence::mnemonic(text_);
    if (key.isEmpty())
        return;
    shortcut_ = new QShortcut(key, window());
    shortcut_->setContext(Qt::WindowShortcut);
    connect(shortcut_, &QShortcut::activated, this, [this] {
        if (focusControl_)
            focusControl_->setFocus(Qt::ShortcutFocusReason);
    });
}

} // namespace platform
