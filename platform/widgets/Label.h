#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class QShortcut;

namespace platform {

// Paints only its letters (what is under shows through), from the top, aligned, optionally wrapped at word
// breaks, cut by its rectangle. "&" underlines the next letter, and Alt with it focuses the label's focus
// control ("&&" shows one "&").
class Label : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)

public:
    explicit Label(QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    // Setting the text the label already shows does nothing; a new text repaints the label's rectangle only.
    void setText(const QString& text);

    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wrap);
    // Sized to its text on one line (an empty label that has not been shown yet is sized when it is first shown).
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);
    void setFocusControl(QWidget* control);

    // The text as drawn: "&" markers removed.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Movements over the label end here: they never reach the window under it.
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void fitToText();
    void updateShortcut();

    QString text_;
    QColor colour_ = Qt::black;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    bool wordWrap_ = false;
    bool autoSize_ = false;
    bool fitPending_ = false;
    QPointer<QWidget> focusControl_;
    QShortcut* shortcut_ = nullptr;
};

} // namespace platform
