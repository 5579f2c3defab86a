#pragma once

#include "platform/widgets/Timer.h"

#include <QLineEdit>
#include <QWidget>

#include <cstdint>

namespace platform {

// One of the two arrow buttons of a SpinEdit. It takes no focus. Held down, it steps once after the first delay and
// then at every repeat; released over the arrow, it steps once more (so a plain click is one step).
class SpinButton : public QWidget {
    Q_OBJECT

public:
    static constexpr int firstDelayMs = 400;
    static constexpr int repeatMs = 100;

    SpinButton(Qt::ArrowType direction, QWidget* parent);

    Qt::ArrowType direction() const { return direction_; }
    bool isDown() const { return down_; }
    // The timer that drives the repeat while the button is held.
    Timer& repeatTimer() { return repeat_; }

signals:
    void step();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void repeat();

    Qt::ArrowType direction_;
    Timer repeat_;
    bool held_ = false; // the left button went down here and is not yet up
    bool down_ = false; // held and the pointer is over the arrow
};

// The edit part of a SpinEdit: filters typed characters and turns the up and down arrow keys into steps.
class SpinEditor : public QLineEdit {
    Q_OBJECT

public:
    explicit SpinEditor(QWidget* parent);

signals:
    void step(int delta);
    // A typed character (or Enter) was refused.
    void refused();
    // The focus went to another control of the window.
    void focusLost();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool acceptable(const QString& typed) const;

    QString decimalSeparator_;
};

// The old TSpinEdit. Shows Value as decimal text clamped to the bounds; reads the text as it stands (out of bounds
// kept until focus leaves, no number as the lowest). Typed characters other than digits, "+", "-", the decimal
// separator and control keys beep and are refused, Enter too; pasted text is not filtered.
class SpinEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int increment READ increment WRITE setIncrement)
    Q_PROPERTY(int value READ value WRITE setValue)

public:
    explicit SpinEdit(QWidget* parent = nullptr);

    std::int32_t value() const;
    void setValue(std::int64_t value);
    std::int32_t minValue() const { return minValue_; }
    void setMinValue(std::int32_t value) { minValue_ = value; }
    std::int32_t maxValue() const { return maxValue_; }
    void setMaxValue(std::int32_t value) { maxValue_ = value; }
    std::int32_t increment() const { return increment_; }
    void setIncrement(std::int32_t value) { increment_ = value; }

    QString text() const { return editor_->text(); }
    SpinEditor* editor() const { return editor_; }
    SpinButton* upButton() const { return up_; }
    SpinButton* downButton() const { return down_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void stepBy(int direction);
    void clampOnExit();
    std::int32_t clamped(std::int64_t value) const;

    SpinEditor* editor_;
    SpinButton* up_;
    SpinButton* down_;
    std::int32_t minValue_ = 0;
    std::int32_t maxValue_ = 100;
    std::int32_t increment_ = 1;
};

} // namespace platform
