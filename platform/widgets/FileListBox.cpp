/*
 * Shows the file names of a FileListing, refilled at once when the box is visible and otherwise at
 * its next show. chooseLater() posts a Choice to the worker, whose run() makes the listing over
 * copies; the reply brings it to chosen(), which takes over its file system and listing before
 * calling done. The other setters change listing_ directly and end in listingChanged().
 */
#include "platform/widgets/FileListBox.h"

#include "platform/base/Worker.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ReplyChannel.h"

#include <QEvent>
#include <QShowEvent>

namespace platform {

// A listing made on the worker, over a copy of the file system of its own; the job owns it.
struct FileListBox::Choice : Worker::Job {
    // Copies the file system in the caller's thread, before the job is posted, so run() does not
    // work on the program's own. system must be declared before listing, which is built over it.
    Choice(FileListBox* owner, const DosFileSystem& current, std::string newMask, bool withSubfolders,
           std::string typedPath, Chosen whenDone)
        : box(owner), reply(owner->reply_), system(current), listing(system, owner->listing_), mask(std::move(newMask)),
          subfolders(withSubfolders), pathText(std::move(typedPath)), done(std::move(whenDone))
    {}

    void run() override
    {
        try {
            listing.choose(mask, subfolders, pathText);
        } catch (...) {
            // Kept for done, which gets it in chosen().
            error = std::current_exception();
        }
        // The reply comes only while the list box lives (ReplyChannel).
        reply->post(
            [box = box, choice = std::static_pointer_cast<Choice>(shared_from_this())] { box->chosen(*choice); });
    }

    FileListBox* box;
    std::shared_ptr<ReplyChannel> reply;
    DosFileSystem system;
    FileListing listing;
    std::string mask;
    bool subfolders;
    std::string pathText;
    Chosen done;
    std::exception_ptr error;
};

FileListBox::FileListBox(QWidget* parent)
    : QListWidget(parent), listing_(Application::current().fileSystem(), "*.*"),
      delegate_(new ItemHeightDelegate(this)), reply_(ReplyChannel::to(this))
{
    setItemDelegate(delegate_);
}

// A Choice still on the worker holds a bare pointer to the box, so no reply may arrive after this.
FileListBox::~FileListBox() { reply_->close(); }

void FileListBox::chooseLater(const std::string& mask, bool subfolders, const std::string& pathText, Chosen done)
{
    Application::current().worker().post(std::make_shared<Choice>(this, Application::current().fileSystem(), mask,
                                                                  subfolders, pathText, std::move(done)));
    choosing_ = true;
}

void FileListBox::chosen(Choice& choice)
{
    // Cleared before done runs, so that done finds the choice finished. The listing is taken even
    // when choose() failed; done then gets the error, null on success.
    choosing_ = false;
    takeListing(choice.system, std::move(choice.listing));
    choice.done(choice.error);
}

void FileListBox::takeListing(const DosFileSystem& system, FileListing&& listing)
{
    // The worker entered the folder on the host; the program's drive and folder follow it.
    Application::current().fileSystem() = system;
    listing_.takeContents(std::move(listing));
    listingChanged();
}

void FileListBox::applyPath(const std::string& text)
{
    // If this throws, listingChanged() is not reached and the items stay as they were.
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
    // The event comes after the change, so isEnabled() already gives the new state.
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
    // Several changes while the box is hidden cost a single fill when it shows.
    itemsStale_ = true;
    if (isVisible())
        fillItems();
}

void FileListBox::fillItems()
{
    clear();
    for (const std::string& name : listing_.names())
        addItem(QString::fromStdString(name));
    // Cleared last, so a fill cut short by an exception is tried again at the next show.
    itemsStale_ = false;
}

} // namespace platform
