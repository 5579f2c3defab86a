#pragma once

#include "platform/base/Colour.h"

#include <QWidget>

#include <cstdint>

namespace platform {

// The old TPanel: a fill in its colour inside an outer bevel, a border and an inner bevel, each raised, lowered or
// absent; other controls can sit on it. A click counts when the left button goes down and comes up over it.
class Panel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int colour READ colour WRITE setColour)
    Q_PROPERTY(Bevel bevelInner READ bevelInner WRITE setBevelInner)
    Q_PROPERTY(Bevel bevelOuter READ bevelOuter WRITE setBevelOuter)
    Q_PROPERTY(int bevelWidth READ bevelWidth WRITE setBevelWidth)
    Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth)

public:
    enum Bevel { None, Lowered, Raised };
    Q_ENUM(Bevel)

    explicit Panel(QWidget* parent = nullptr);

    TColor colour() const { return colour_; }
    // RangeError for a value outside -21 ... 0x02FFFFFF; the colour stays as it was.
    void setColour(std::int64_t colour);

    Bevel bevelInner() const { return bevelInner_; }
    void setBevelInner(Bevel bevel);
    Bevel bevelOuter() const { return bevelOuter_; }
    void setBevelOuter(Bevel bevel);
    int bevelWidth() const { return bevelWidth_; }
    void setBevelWidth(int width);
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int width);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TColor colour_;
    Bevel bevelInner_ = None;
    Bevel bevelOuter_ = Raised;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    bool pressed_ = false;
};

} // namespace platform
