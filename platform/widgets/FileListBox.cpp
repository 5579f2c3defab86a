#include "platform/widgets/FileListBox.h"

#include "platform/base/Worker.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ReplyChannel.h"

#include <QEvent>
#include <QShowEvent>

namespace platform {

// A listing made on the worker, over a copy of the file system of its own;
// the job owns it.
struct FileListBox::Choice {
    Choice(const DosFileSystem& current, const FileListing& shown) : system(current), listing(system, shown) {}

    DosFileSystem system;
    FileListing listing;
    std::exception_ptr error;
    Chosen done;
};

FileListBox::FileListBox(QWidget* parent)
    : QListWidget(parent), listing_(Application::current().fileSystem(), "*.*"),
      delegate_(new ItemHeightDelegate(this)), reply_(ReplyChannel::to(this))
{
    setItemDelegate(delegate_);
}

FileListBox::~FileListBox() { reply_->close(); }

void FileListBox::chooseLater(const std::string& mask, bool subfolders, const std::string& pathText, Chosen done)
{
    auto choice = std::make_shared<Choice>(Application::current().fileSystem(), listing_);
    choice->done = std::move(done);
    // The reply comes only while the list box lives (ReplyChannel).
    Application::current().worker().post([this, choice, reply = reply_, mask, subfolders, pathText] {
        try {
            choice->listing.choose(mask, subfolders, pathText);
        } catch (...) {
            choice->error = std::current_exception();
        }
        reply->post([this, choice] { chosen(*choice); });
    });
    choosing_ = true;
}

void FileListBox::chosen(Choice& choice)
{
    choosing_ = false;
    // The worker entered the folder on the host; the program's drive and
    // folder follow it.
    Application::current().fileSystem() = choice.system;
    listing_.takeContents(std::move(choice.listing));
    listingChanged();
    choice.done(choice.error);
}

void FileListBox::applyPath(const std::string& text)
{
    listing_.applyPathText(text);
    listingChanged();
}

void FileListBox::setFolder(const DosPath& folder)
{
    listing_.setFolder(folder);
    listingChanged();
}

QString FileListBox::mask() const { return QString::fromStdString(listing_.mask()); }

void FileListBox::setMask(const QString& mask)
{
    // The mask it has already needs no new listing (the saver and the chooser
    // set the settings' mask, most often the design's own).
    if (mask.toStdString() == listing_.mask())
        return;
    listing_.setMask(mask.toStdString());
    listingChanged();
}

void FileListBox::setSubfolders(bool subfolders)
{
    listing_.setSubfolders(subfolders);
    listingChanged();
}

int FileListBox::itemHeight() const { return delegate_->itemHeight(); }

void FileListBox::setItemHeight(int height)
{
    delegate_->setItemHeight(height);
    scheduleDelayedItemsLayout();
}

void FileListBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        clearSelection();
    QListWidget::changeEvent(event);
}

void FileListBox::showEvent(QShowEvent* event)
{
    if (itemsStale_)
        fillItems();
    QListWidget::showEvent(event);
}

void FileListBox::listingChanged()
{
    itemsStale_ = true;
    if (isVisible())
        fillItems();
}

void FileListBox::fillItems()
{
    clear();
    for (const std::string& name : listing_.names())
        addItem(QString::fromStdString(name));
    itemsStale_ = false;
}

} // namespace platform
