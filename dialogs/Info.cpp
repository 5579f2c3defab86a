#include "dialogs/Info.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/ClickWatcher.h"
#include "platform/widgets/CursorTable.h"
#include "platform/widgets/Handler.h"

#include <QPixmap>

TFormInfo* FormInfo = nullptr;

const QString TFormInfo::emailAddress = QStringLiteral("glim@example.com");
const QString TFormInfo::webAddress = QStringLiteral("http://www.example.com/glim/");

namespace {

// The panel's texts were set in the old system's "MS Sans Serif", a bitmap font that Linux does not have;
// Liberation Sans keeps the texts within the widths they were laid out for.
QFont panelFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setBold(true);
    return font;
}

QFont underlined(QFont font)
{
    font.setUnderline(true);
    return font;
}

} // namespace

TFormInfo::TFormInfo(QWidget* parent) : platform::Form(parent)
{
    // Before the controls are made, so that each is made in its font once.
    setFont(platform::designFont(11));
    ui_.setupUi(this);
    setBorderStyle(platform::BorderStyle::Dialog);
    setClientSize(298, 198);
    setCentredOnFirstShow(true);

    ui_.ProgramIcon->setPixmap(QPixmap(QStringLiteral(":/icons/MAINICON.ico")));
    for (platform::Label* label : {ui_.ProductName, ui_.Version, ui_.Copyright})
        label->setFont(panelFont());
    ui_.Comments->setFont(underlined(panelFont()));
    ui_.Label1->setFont(underlined(platform::designFont(11)));
    ui_.Comments->setColour(Qt::blue);
    ui_.Label1->setColour(Qt::blue);

    connect(new platform::ClickWatcher(ui_.Comments), &platform::ClickWatcher::clicked, this,
            platform::handler(this, &TFormInfo::CommentsClick));
    connect(new platform::ClickWatcher(ui_.Label1), &platform::ClickWatcher::clicked, this,
            platform::handler(this, &TFormInfo::Label1Click));
    connect(ui_.ButtonOK, &QPushButton::clicked, this, platform::handler(this, &TFormInfo::ButtonOKClick));

    platform::runHandler([this] { FormCreate(); });
    // The two links name pointer 101 in the window's description; the pointer
    // is taken from the table once FormCreate has filled the slot.
    const QCursor hand = platform::Application::current().cursors().at(crHandCursor);
    ui_.Comments->setCursor(hand);
    ui_.Label1->setCursor(hand);
}

void TFormInfo::FormCreate()
{
    platform::Application::current().cursors().set(crHandCursor, platform::loadCursor(QStringLiteral("RUKACR")));
}

void TFormInfo::CommentsClick() { shell_->open(QStringLiteral("mailto:") + emailAddress); }

void TFormInfo::Label1Click() { shell_->open(webAddress); }

void TFormInfo::ButtonOKClick() { closeForm(); }
