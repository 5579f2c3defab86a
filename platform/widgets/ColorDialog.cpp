#include "platform/widgets/ColorDialog.h"

#include "platform/widgets/ScreenColour.h"

#include <QColorDialog>
#include <QEvent>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

// A folder name under a file: no settings file can ever be made there.
const QString nowhereFolder = QStringLiteral("/dev/null");

// Places the dialog by the old rule when it comes up, once its frame (and so its outer size) is known.
class PlaceOnShow : public QObject {
public:
    explicit PlaceOnShow(QWidget* dialog) : QObject(dialog), dialog_(dialog) { dialog->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == dialog_ && event->type() == QEvent::Show) {
            if (const QScreen* screen = dialog_->screen()) {
                const QSize outer = dialog_->frameGeometry().size().expandedTo(dialog_->size());
                dialog_->move(colourDialogPosition(screen->geometry(), outer));
            }
        }
        return false;
    }

private:
    QWidget* dialog_;
};

TColor colourNumberOf(const QColor& colour)
{
    return static_cast<TColor>(unsigned(colour.red()) | (unsigned(colour.green()) << 8) |
                               (unsigned(colour.blue()) << 16));
}

} // namespace

void keepQtSettingsNowhere()
{
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, nowhereFolder);
        QSettings::setPath(format, QSettings::SystemScope, nowhereFolder);
    }
}

QPoint colourDialogPosition(const QRect& screen, const QSize& dialog)
{
    return {screen.x() + std::max(0, (screen.width() - dialog.width()) / 2),
            screen.y() + std::max(0, (screen.height() - dialog.height()) / 3)};
}

ColorDialog::ColorDialog(QWidget* owner) : owner_(owner) { custom_.fill(emptyCustomColour); }

bool ColorDialog::execute()
{
    const QColor preset = screenColour(color_);

    // Before Qt's dialog first looks at its store of custom colours.
    keepQtSettingsNowhere();
    for (int i = 0; i < customColourCount; ++i)
        QColorDialog::setCustomColor(i, QColor::fromRgba(custom_[static_cast<std::size_t>(i)]));

    QColorDialog dialog(preset, owner_);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    new PlaceOnShow(&dialog);

    const bool confirmed = dialog.exec() == QDialog::Accepted;
    // Colours added to the custom ones count also when the user cancels.
    for (int i = 0; i < customColourCount; ++i)
        custom_[static_cast<std::size_t>(i)] = QColorDialog::customColor(i).rgba();
    if (confirmed)
        color_ = colourNumberOf(dialog.selectedColor());
    return confirmed;
}

} // namespace platform
