/*
 * Shows at once what a choice of folder, kinds and effects gives, and stores it only on Save.
 * FormShow loads the controls from the settings. A new folder, kind or subfolder tick goes through
 * recount, which posts a Census to the worker; its answer returns by the reply channel to counted,
 * which fills the count, the hints and the strip. The other controls go straight to changed, which
 * hands the whole choice to the preview and emits choiceChanged. census_ is the newest count, and
 * the answer of an older one is dropped.
 */
#include "dialogs/PhotoOptions.h"

#include "platform/base/Errors.h"
#include "platform/base/NameFolding.h"
#include "platform/base/Regional.h"
#include "platform/base/Worker.h"
#include "platform/files/DosFileSystem.h"
#include "platform/files/FileListing.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ErrorBox.h"
#include "platform/widgets/Handler.h"
#include "platform/widgets/PictureStrip.h"
#include "platform/widgets/ReplyChannel.h"
#include "platform/widgets/SaverPreview.h"
#include "settings/MaskText.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <initializer_list>
#include <optional>
#include <utility>

namespace {

constexpr int fadeStep = 100;
// The settings dialog's range for the seconds per picture.
constexpr int fewestSeconds = 1;
constexpr int mostSeconds = 120;
// The saver's preview pane, a small screen of 4:3.
constexpr QSize previewSize(320, 240);

QString tickLabel(PhotoKind kind)
{
    switch (kind) {
    case PhotoKind::OldKinds: return PhotoOptionsWindow::tr("&Bitmaps, icons and metafiles");
    case PhotoKind::Jpeg: return QStringLiteral("&JPEG");
    case PhotoKind::Png: return QStringLiteral("&PNG");
    case PhotoKind::WebP: return QStringLiteral("&WebP");
    case PhotoKind::Gif: return QStringLiteral("&GIF");
    case PhotoKind::Heif: return QStringLiteral("&HEIC/HEIF");
    case PhotoKind::Avif: return QStringLiteral("&AVIF");
    }
    return {};
}

// The tick's text as it shows, without the mark of its accelerator.
QString shownTick(PhotoKind kind) { return tickLabel(kind).remove(QLatin1Char('&')); }

// The kind as the files of it are called in the hint.
QString filesLabel(PhotoKind kind)
{
    return kind == PhotoKind::OldKinds ? PhotoOptionsWindow::tr("bitmap, icon and metafile") : shownTick(kind);
}

// One choice of several: the buttons side by side in a widget of their own, so that only one of them is on.
QWidget* choiceRow(std::initializer_list<QRadioButton*> buttons)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the row the parent of each button, and radio buttons exclude one another
    // among the children of one parent. That is why makeControls creates them without a parent.
    for (QRadioButton* button : buttons)
        layout->addWidget(button);
    return row;
}

// Says an option in both states, so that the saver is told of a choice that is off too: "fit"
// gives "-fit" or "-no-fit".
QString onOff(bool on, const char* option) { return QString(on ? "-%1" : "-no-%1").arg(QLatin1String(option)); }

} // namespace

// One count on the worker, over a copy of the file system of its own; superseded by the next.
struct PhotoOptionsWindow::Census : platform::Worker::Job {
    // Runs on the window's thread and takes all that run needs, so that the worker reads neither
    // the controls nor the application's own file system.
    Census(PhotoOptionsWindow* owner, const platform::DosFileSystem& current, std::string folderText,
           platform::CensusQuestion asked)
        : window(owner), reply(owner->reply_), system(current), pathText(std::move(folderText)),
          question(std::move(asked))
    {}

    // Resolves the typed path, counts, and posts the count itself back to the window. An exception
    // becomes the failure text and is posted in the same way, so a folder that cannot be read
    // still ends the "Counting..." line.
    void run() override
    {
        try {
            platform::TypedPath typed = platform::resolveTypedPath(system, pathText);
            // A Path with a mask of its own wins over the Mask, as in the saver.
            if (typed.mask)
                question.mask = std::move(*typed.mask);
            hostFolder = typed.folder.host;
            result = platform::takeCensus(hostFolder, question, cancelled());
        } catch (const std::exception& error) {
            // Reported in the count line, where the user looks for the folder's pictures.
            failure = platform::errorMessage(error);
        }
        // A cancelled count posts nothing. A cancel that comes just after this test is too late to
        // stop the post, and counted then drops the answer.
        if (cancelled())
            return;
        // The posted function holds a share of the count, which keeps it alive until counted has
        // read it, even if census_ points to a newer one by then. The window pointer is followed
        // only in here, not on the worker.
        reply->post([window = window, census = std::static_pointer_cast<Census>(shared_from_this())] {
            window->counted(*census);
        });
    }

    PhotoOptionsWindow* window;
    // A share of its own, since the count may outlast the window.
    std::shared_ptr<platform::ReplyChannel> reply;
    platform::DosFileSystem system;
    std::string pathText;
    platform::CensusQuestion question;
    std::filesystem::path hostFolder;
    // counted reads this without a test when failure is empty, so a run that posts must have
    // filled one of the two.
    std::optional<platform::FolderCensus> result;
    std::optional<std::string> failure;
};

PhotoOptionsWindow::PhotoOptionsWindow(QWidget* parent)
    : platform::Form(parent), reply_(platform::ReplyChannel::to(this))
{
    setWindowTitle(tr("Photos and effects"));
    // Comes before the connections, which need the controls to exist.
    makeControls();
    setCentredOnFirstShow(true);

    connect(folderButton_, &QPushButton::clicked, this,
            platform::handler(this, &PhotoOptionsWindow::ButtonFolderClick));
    // clicked comes from the user alone, not from setChecked. With toggled, loading the ticks in
    // FormShow would run CheckBoxKindClick and lose a kept mask.
    for (QCheckBox* box : kindBoxes_)
        connect(box, &QCheckBox::clicked, this, platform::handler(this, &PhotoOptionsWindow::CheckBoxKindClick));
    connect(subfoldersBox_, &QCheckBox::clicked, this, platform::handler(this, &PhotoOptionsWindow::recount));
    connect(saveButton_, &QPushButton::clicked, this, platform::handler(this, &PhotoOptionsWindow::ButtonSaveClick));
    connect(cancelButton_, &QPushButton::clicked, this,
            platform::handler(this, &PhotoOptionsWindow::ButtonCancelClick));
    for (QRadioButton* button : {sizeAsItIs_, sizeFit_, sizeFill_, orderListed_, orderShuffled_})
        connect(button, &QRadioButton::clicked, this, &PhotoOptionsWindow::changed);
    for (QCheckBox* box : {everyMonitorBox_, captionBox_})
        connect(box, &QCheckBox::clicked, this, &PhotoOptionsWindow::changed);
    // Unlike clicked, valueChanged also comes when FormShow sets a new value, so changed can run
    // while the controls are half loaded. The recount at the end of FormShow sends the complete
    // choice.
    for (QSpinBox* spin : {fadeSpin_, delaySpin_})
        connect(spin, &QSpinBox::valueChanged, this, &PhotoOptionsWindow::changed);
}

PhotoOptionsWindow::~PhotoOptionsWindow()
{
    // Closed before the cancel, because a count past its last test still posts, and what it posts
    // holds a bare pointer to this window.
    reply_->close();
    if (census_)
        census_->cancel();
}

void PhotoOptionsWindow::makeControls()
{
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);

    folderLabel_ = new QLabel(this);
    // A label left to decide for itself would take a folder name with tags in it for rich text.
    folderLabel_->setTextFormat(Qt::PlainText);
    folderButton_ = new QPushButton(tr("&Choose..."), this);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folderLabel_, 1);
    folderRow->addWidget(folderButton_);
    form->addRow(tr("Picture folder:"), folderRow);

    auto* kinds = new QGridLayout;
    for (std::size_t kind = 0; kind < photoKindCount; ++kind) {
        kindBoxes_[kind] = new QCheckBox(tickLabel(static_cast<PhotoKind>(kind)), this);
        const int place = static_cast<int>(kind);
        // The old kinds on a line of their own, the photos two lines of three.
        if (place == 0)
            kinds->addWidget(kindBoxes_[kind], 0, 0, 1, 3);
        else
            kinds->addWidget(kindBoxes_[kind], 1 + (place - 1) / 3, (place - 1) % 3);
    }
    maskLabel_ = new QLabel(this);
    maskLabel_->setTextFormat(Qt::PlainText);
    form->addRow(tr("Kinds:"), kinds);
    form->addRow(QString(), maskLabel_);

    sizeAsItIs_ = new QRadioButton(tr("As it &is"));
    sizeFit_ = new QRadioButton(tr("&Fit to the screen"));
    sizeFill_ = new QRadioButton(tr("Fi&ll the screen"));
    form->addRow(tr("Size:"), choiceRow({sizeAsItIs_, sizeFit_, sizeFill_}));
    orderListed_ = new QRadioButton(tr("As lis&ted"));
    orderShuffled_ = new QRadioButton(tr("Shuffle&d"));
    form->addRow(tr("Order:"), choiceRow({orderListed_, orderShuffled_}));

    subfoldersBox_ = new QCheckBox(tr("Pictures from s&ubfolders too"), this);
    form->addRow(QString(), subfoldersBox_);

    fadeSpin_ = new QSpinBox(this);
    fadeSpin_->setRange(0, settings::SaverSettings::longestFade);
    fadeSpin_->setSingleStep(fadeStep);
    fadeSpin_->setSuffix(tr(" ms"));
    // Shown in place of the lowest value, so a fade of 0 reads "Off" and not "0 ms".
    fadeSpin_->setSpecialValueText(tr("Off"));
    form->addRow(tr("Fad&e in:"), fadeSpin_);

    everyMonitorBox_ = new QCheckBox(tr("A picture on every &monitor"), this);
    form->addRow(QString(), everyMonitorBox_);
    captionBox_ = new QCheckBox(tr("Captions: file &name and date taken"), this);
    form->addRow(QString(), captionBox_);

    delaySpin_ = new QSpinBox(this);
    delaySpin_->setRange(fewestSeconds, mostSeconds);
    form->addRow(tr("Seconds per pictu&re:"), delaySpin_);

    countLabel_ = new QLabel(this);
    countLabel_->setTextFormat(Qt::PlainText);
    countLabel_->setWordWrap(true);
    hintLabel_ = new QLabel(this);
    hintLabel_->setTextFormat(Qt::PlainText);
    hintLabel_->setWordWrap(true);
    // Reached by Tab after the seconds, and copied like any text.
    for (QLabel* line : {countLabel_, hintLabel_}) {
        line->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        line->setFocusPolicy(Qt::StrongFocus);
    }
    strip_ = new platform::PictureStrip(this);
    // Only an X session lets the saver draw in a pane of this window; elsewhere the strip stands in.
    if (platform::SaverPreview::canPreview()) {
        // Made only here, so every use of preview_ tests it first.
        preview_ = new platform::SaverPreview(this);
        preview_->setFixedSize(previewSize);
    }

    saveButton_ = new QPushButton(tr("&Save"), this);
    cancelButton_ = new QPushButton(tr("Cancel"), this);
    cancelButton_->setShortcut(QKeySequence(Qt::Key_Escape));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveButton_);
    buttons->addWidget(cancelButton_);

    auto* page = new QVBoxLayout(this);
    page->addLayout(form);
    page->addWidget(countLabel_);
    page->addWidget(hintLabel_);
    page->addWidget(strip_);
    if (preview_)
        page->addWidget(preview_, 0, Qt::AlignHCenter);
    page->addStretch(1);
    page->addLayout(buttons);
    // Last, since it goes through all the controls made above.
    nameControls();
}

void PhotoOptionsWindow::nameControls()
{
    // In the order of PhotoKind, since the index picks the box.
    const std::array<const char*, photoKindCount> kindNames{"oldKindsBox", "jpegBox", "pngBox", "webpBox",
                                                            "gifBox",      "heifBox", "avifBox"};
    for (std::size_t kind = 0; kind < photoKindCount; ++kind)
        kindBoxes_[kind]->setObjectName(QLatin1String(kindNames[kind]));
    const std::pair<QWidget*, const char*> named[] = {
        {folderLabel_, "folderLabel"},
        {folderButton_, "folderButton"},
        {maskLabel_, "maskLabel"},
        {sizeAsItIs_, "sizeAsItIsButton"},
        {sizeFit_, "sizeFitButton"},
        {sizeFill_, "sizeFillButton"},
        {orderListed_, "orderListedButton"},
        {orderShuffled_, "orderShuffledButton"},
        {subfoldersBox_, "subfoldersBox"},
        {fadeSpin_, "fadeSpin"},
        {everyMonitorBox_, "everyMonitorBox"},
        {captionBox_, "captionBox"},
        {delaySpin_, "delaySpin"},
        {countLabel_, "countLabel"},
        {hintLabel_, "hintLabel"},
        {saveButton_, "saveButton"},
        {cancelButton_, "cancelButton"},
    };
    for (const auto& [control, name] : named)
        control->setObjectName(QLatin1String(name));
    strip_->setObjectName(QStringLiteral("pictureStrip"));
    if (preview_)
        preview_->setObjectName(QStringLiteral("saverPreview"));
}

void PhotoOptionsWindow::FormShow()
{
    setFolder(settings_.readPath());
    // Kept as typed: a mask the ticks cannot say is saved again as it stands.
    const std::string typedMask = settings_.readStoredMask();
    // A stored text without a single pattern is not worth keeping, so the mask that readMask gives
    // takes its place.
    storedMask_ = settings::maskPatterns(typedMask).empty() ? settings_.readMask() : typedMask;
    const std::vector<std::string> patterns = settings::maskPatterns(storedMask_);
    // With "*.BMP" stored, the box of the old kinds is ticked although the mask names only one of
    // their three patterns. Keeping the mask lets Save write "*.BMP" again instead of widening it.
    maskKept_ = !ticksSay(patterns);
    const KindTicks shown = kindsNamed(patterns);
    for (std::size_t kind = 0; kind < photoKindCount; ++kind)
        kindBoxes_[kind]->setChecked(shown[kind]);
    maskLabel_->setText(
        tr("The mask %1 is kept as it is until a tick changes.").arg(QString::fromStdString(storedMask_)));
    maskLabel_->setVisible(maskKept_);

    // Fill goes before fit when the settings hold both, since only one button of the row can be
    // on.
    const bool fill = settings_.readFill();
    (fill ? sizeFill_ : settings_.readFit() ? sizeFit_ : sizeAsItIs_)->setChecked(true);
    (settings_.readShuffle() ? orderShuffled_ : orderListed_)->setChecked(true);
    subfoldersBox_->setChecked(settings_.readSubfolders());
    fadeSpin_->setValue(settings_.readFade());
    everyMonitorBox_->setChecked(settings_.readEveryMonitor());
    captionBox_->setChecked(settings_.readCaption());
    delaySpin_->setValue(settings_.readDelay());
    // Starts the first count and, through changed, sends the loaded choice to the preview.
    recount();
}

void PhotoOptionsWindow::setFolder(const std::string& folder)
{
    folder_ = folder;
    folderLabel_->setText(QString::fromStdString(folder_));
}

void PhotoOptionsWindow::ButtonFolderClick()
{
    platform::DosFileSystem& system = platform::Application::current().fileSystem();
    // The last folder that a count could read, which may be older than folder_ when the latest
    // count failed. Before the first good count it is empty, and the current folder serves.
    const std::filesystem::path start = censusFolder_.empty() ? system.currentFolder().host : censusFolder_;
    const QString chosen =
        QFileDialog::getExistingDirectory(this, tr("Picture folder"), QString::fromStdString(start.string()));
    if (chosen.isEmpty())
        return;
    // Gives nothing for a folder that has no place on the program's drives. The throw comes before
    // setFolder, so the former folder stays chosen.
    const std::optional<platform::DosPath> folder = system.fromHost(chosen.toStdString());
    if (!folder)
        throw platform::PathError::invalidDrive();
    // The form the settings dialog's chooser writes, so that both windows agree.
    setFolder(platform::lowerCaseText(folder->text()));
    recount();
}

void PhotoOptionsWindow::CheckBoxKindClick()
{
    // Dropped for good: setting the tick back does not bring the typed mask back, and from here on
    // the mask is made from the ticks.
    maskKept_ = false;
    maskLabel_->hide();
    recount();
}

KindTicks PhotoOptionsWindow::ticks() const
{
    KindTicks ticks{};
    for (std::size_t kind = 0; kind < photoKindCount; ++kind)
        ticks[kind] = kindBoxes_[kind]->isChecked();
    return ticks;
}

PhotoChoice PhotoOptionsWindow::choice() const
{
    PhotoChoice choice;
    choice.folder = folder_;
    // The mask as Save writes it, which has no pattern when nothing is ticked. The saver's
    // arguments below take effectiveMask instead, where the default stands in for such a mask.
    choice.mask = maskKept_ ? storedMask_ : settings::maskText(patternsOfTicks(ticks()));
    choice.subfolders = subfoldersBox_->isChecked();
    // Every setting in this window is passed, so that the preview shows the choice before it is
    // saved.
    choice.saverArguments = {"-folder", folder_, "-mask", effectiveMask()};
    const QStringList switches{
        onOff(sizeFit_->isChecked(), "fit"),           onOff(sizeFill_->isChecked(), "fill"),
        onOff(orderShuffled_->isChecked(), "shuffle"), onOff(choice.subfolders, "subfolders"),
        onOff(captionBox_->isChecked(), "caption"),    onOff(everyMonitorBox_->isChecked(), "every-monitor")};
    for (const QString& option : switches)
        choice.saverArguments.push_back(option.toStdString());
    choice.saverArguments.insert(choice.saverArguments.end(), {"-fade", std::to_string(fadeSpin_->value()), "-delay",
                                                               std::to_string(delaySpin_->value())});
    return choice;
}

std::string PhotoOptionsWindow::effectiveMask() const
{
    const std::string mask = maskKept_ ? storedMask_ : settings::maskText(patternsOfTicks(ticks()));
    // A Mask without a pattern reads as the default.
    return settings::maskPatterns(mask).empty() ? std::string(settings::SaverSettings::defaultMask) : mask;
}

void PhotoOptionsWindow::recount()
{
    // The cancel only asks the old count to stop. Putting the new one into census_ below is what
    // makes counted refuse an answer already on its way.
    if (census_)
        census_->cancel();
    platform::CensusQuestion question;
    // A kept mask is text as the user typed it; splitting and joining it again gives FileMask the
    // spelling that maskText writes.
    question.mask = platform::FileMask(settings::maskText(settings::maskPatterns(effectiveMask())));
    // One mask for each kind, ticked or not, in the order of PhotoKind: showCount reads kindCounts
    // by the same index and names the kinds that would show something if ticked.
    for (std::size_t kind = 0; kind < photoKindCount; ++kind)
        question.kinds.emplace_back(settings::maskText(kindPatterns(static_cast<PhotoKind>(kind))));
    question.subfolders = subfoldersBox_->isChecked();
    question.firstFew = firstPictureCount;
    census_ =
        std::make_shared<Census>(this, platform::Application::current().fileSystem(), folder_, std::move(question));
    platform::Application::current().worker().post(census_);
    // Only the texts change here. The strip keeps its former pictures until the answer comes.
    countLabel_->setText(tr("Counting..."));
    hintLabel_->clear();
    changed();
}

void PhotoOptionsWindow::counted(Census& census)
{
    // A count that a later one superseded is dropped.
    if (census_.get() != &census)
        return;
    // The posted function still holds its share, so the reference stays good after this.
    census_.reset();
    if (census.failure) {
        countLabel_->setText(tr("The folder cannot be read: %1").arg(QString::fromStdString(*census.failure)));
        firstPictures_.clear();
    } else {
        // Taken only from a count that succeeded, so the folder dialog does not start in a folder
        // that could not be read.
        censusFolder_ = census.hostFolder;
        showCount(*census.result);
        firstPictures_ = std::move(census.result->firstMatching);
    }
    std::vector<platform::StripPicture> strip;
    for (const std::filesystem::path& picture : firstPictures_)
        strip.push_back({picture, picture.filename().string()});
    // After a failure the list is empty, which clears the strip.
    strip_->setPictures(strip);
    changed();
}

void PhotoOptionsWindow::showCount(const platform::FolderCensus& census)
{
    // An int, as tr takes it for %n and the choice of the plural form.
    const int matching = static_cast<int>(census.matching);
    const QString folder = QString::fromStdString(folder_);
    // The box and folder_ are read now, not when the count began. They still agree with it, since
    // a change of either starts a new count and this one would have been dropped.
    countLabel_->setText(subfoldersBox_->isChecked()
                             ? tr("%n pictures in %1, and its subfolders", "", matching).arg(folder)
                             : tr("%n pictures in %1", "", matching).arg(folder));
    if (matching > 0) {
        hintLabel_->clear();
        return;
    }
    // Reached only when nothing matches. With just JPEG ticked and 12 PNG files in the folder, the
    // line reads "12 PNG files: tick PNG to show them".
    QStringList hints;
    for (std::size_t kind = 0; kind < photoKindCount; ++kind) {
        const int found = static_cast<int>(census.kindCounts[kind]);
        if (found > 0) {
            const auto photoKind = static_cast<PhotoKind>(kind);
            hints
                << tr("%n %1 files: tick %2 to show them", "", found).arg(filesLabel(photoKind), shownTick(photoKind));
        }
    }
    hintLabel_->setText(hints.isEmpty() ? tr("It holds no pictures of these kinds.") : hints.join('\n'));
}

void PhotoOptionsWindow::changed()
{
    // The preview has its new arguments before any listener hears of the change.
    if (preview_)
        preview_->setArguments(choice().saverArguments);
    emit choiceChanged();
}

void PhotoOptionsWindow::ButtonSaveClick()
{
    const PhotoChoice chosen = choice();
    // Held by name until the function returns, so that it spans all the writes below; without a
    // name it would end on this line.
    const auto save = settings_.beginSave();
    settings_.writePath(chosen.folder);
    settings_.writeMask(chosen.mask);
    // At most one of these two is true, as the buttons share a row; both false stands for "As it
    // is", and FormShow reads them back that way.
    settings_.writeFit(sizeFit_->isChecked());
    settings_.writeFill(sizeFill_->isChecked());
    settings_.writeShuffle(orderShuffled_->isChecked());
    settings_.writeSubfolders(chosen.subfolders);
    settings_.writeFade(fadeSpin_->value());
    settings_.writeEveryMonitor(everyMonitorBox_->isChecked());
    settings_.writeCaption(captionBox_->isChecked());
    settings_.writeDelay(delaySpin_->value());
    settings_.writeLastUpdate(platform::LocalDateTime::now(), platform::Application::current().regional());
    closeForm();
}

// Nothing needs undoing: the choice lives in the controls until Save, and the next FormShow loads
// the settings over it.
void PhotoOptionsWindow::ButtonCancelClick() { closeForm(); }
