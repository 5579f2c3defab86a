#pragma once

#include "platform/base/Colour.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QRgb>

#include <array>

class QWidget;

namespace platform {

// The old TColorDialog on Qt's: custom colours shown, modal to the whole program, placed by
// colourDialogPosition. Its sixteen custom colours start white (every bit set), survive a cancel and live
// only here, not in Qt's own store.
class ColorDialog {
public:
    static constexpr int customColourCount = 16;
    static constexpr QRgb emptyCustomColour = 0xFFFFFFFF;

    // owner: the window the chooser belongs to (may be null).
    explicit ColorDialog(QWidget* owner = nullptr);

    // The colour number: the preset before execute(), the chosen colour (0x00BBGGRR) after OK.
    TColor color() const { return color_; }
    void setColor(TColor colour) { color_ = colour; }

    // Runs the chooser; true when the user pressed OK. A system colour is preset as its current red, green and
    // blue; RangeError for a preset out of range.
    bool execute();

    QRgb customColour(int index) const { return custom_.at(static_cast<std::size_t>(index)); }
    void setCustomColour(int index, QRgb colour) { custom_.at(static_cast<std::size_t>(index)) = colour; }

private:
    QWidget* owner_;
    TColor color_ = 0;
    std::array<QRgb, customColourCount> custom_;
};

// Centred across the screen, its top at one third of the free height (never above or left of the screen's edge).
QPoint colourDialogPosition(const QRect& screen, const QSize& dialog);

// Qt keeps the dialog's custom colours in the user's "QtProject" settings: this
// points them where no file can be, so nothing is read from or left there.
void keepQtSettingsNowhere();

} // namespace platform
