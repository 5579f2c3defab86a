/*
 * Keeps a list widget in step with a FileListing. The folder, mask and subfolder setters change
 * the listing first and then call listingChanged(), which marks the items stale and refills them
 * at once only if the list is visible. Otherwise showEvent refills them, so while the list is
 * hidden entries() can be ahead of the items.
 */
#include "platform/widgets/FileListBox.h"

#include "platform/widgets/Application.h"

#include <QEvent>
#include <QShowEvent>

namespace platform {

FileListBox::FileListBox(QWidget* parent)
    : QListWidget(parent), listing_(Application::current().fileSystem(), "*.*"), delegate_(new ItemHeightDelegate(this))
{
    setItemDelegate(delegate_);
}

void FileListBox::applyPath(const std::string& text)
{
    // If this throws, listingChanged() is skipped and the items shown stay as they are.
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
    // The delegate does not tell the view of a new height, so the rows must be laid out again
    // here.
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
    // Emptied first, so a refill replaces the names instead of appending to them; the selection
    // goes too.
    clear();
    for (const std::string& name : listing_.names())
        addItem(QString::fromStdString(name));
    itemsStale_ = false;
}

} // namespace platform
