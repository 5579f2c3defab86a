/*
 * Shows the lines of a FolderList as list items and opens the one the user picks. Opening a folder
 * runs through change(), which lets folders_ move, refills the items, hands the folder to the
 * linked file list and then emits folderOpened. Rows keep the order of folders_.lines(), so a row
 * number is also a line index. The Application must exist before the box, whose constructor takes
 * its file system.
 */
#include "platform/widgets/DirectoryListBox.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/FolderLineDelegate.h"
#include "platform/widgets/FolderPictures.h"
#include "platform/widgets/Handler.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace platform {

namespace {
// The kind's value is its index in pictures_, so it must stay within that array's three slots.
std::size_t slotOf(FolderLineKind kind) { return static_cast<std::size_t>(kind); }
} // namespace

DirectoryListBox::DirectoryListBox(QWidget* parent)
    : QListWidget(parent), folders_(Application::current().fileSystem()), delegate_(new FolderLineDelegate(this))
{
    for (const auto kind : {FolderLineKind::Open, FolderLineKind::Current, FolderLineKind::Closed})
        pictures_[slotOf(kind)] = folderPicture(kind);
    setItemDelegate(delegate_);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    fillItems();
}

void DirectoryListBox::setFolderText(const std::string& text)
{
    change([&] { folders_.setFolderText(text); }, Refresh::OnlyWhenMoved);
}

void DirectoryListBox::open(const DosPath& folder)
{
    change([&] { folders_.open(folder); }, Refresh::Always);
}

void DirectoryListBox::openLine(std::size_t index)
{
    // A copy: opening replaces the lines.
    const FolderLine line = folders_.lines().at(index);
    // A root shown while its drive had no medium has no host folder: look again, in case the medium is there now.
    if (line.folder.host.empty())
        open(Application::current().fileSystem().resolveFolder(line.text));
    else
        open(line.folder);
}

void DirectoryListBox::openDrive(char letter)
{
    change([&] { folders_.openDrive(letter); }, Refresh::Always);
}

int DirectoryListBox::itemHeight() const { return delegate_->itemHeight(); }

void DirectoryListBox::setItemHeight(int height)
{
    delegate_->setItemHeight(height);
    // The height lives in the delegate, so the view has to be told to lay its items out again.
    scheduleDelayedItemsLayout();
}

// Compares the folder before and after the step. A step that throws may still have moved it, as a
// drive without a medium does: then the items and the signal follow, the file list does not, and
// the error goes on to the caller.
void DirectoryListBox::change(const std::function<void()>& step, Refresh refresh)
{
    const DosPath before = folders_.folder();
    try {
        step();
    } catch (...) {
        if (folders_.folder() != before) {
            fillItems();
            emit folderOpened();
        }
        throw;
    }
    if (refresh == Refresh::OnlyWhenMoved && folders_.folder() == before)
        return;
    fillItems();
    // Before the signal, so that its receivers find the file list already in the new folder.
    if (fileList_)
        fileList_->setFolder(folders_.folder());
    emit folderOpened();
}

void DirectoryListBox::fillItems()
{
    clear();
    for (const FolderLine& line : folders_.lines()) {
        auto* item = new QListWidgetItem(QString::fromStdString(line.text), this);
        item->setData(FolderLineDelegate::depthRole, line.depth);
        item->setData(Qt::DecorationRole, pictures_[slotOf(line.kind)]);
    }
    setCurrentRow(static_cast<int>(folders_.currentLine()));
    scrollToItem(currentItem());
}

void DirectoryListBox::openRow(int row)
{
    // With no current line the row is -1, and nothing is opened.
    if (row >= 0)
        runHandler([&] { openLine(static_cast<std::size_t>(row)); });
}

void DirectoryListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (QListWidgetItem* item = itemAt(event->position().toPoint())) {
            event->accept();
            // Only the row is passed on: opening a folder clears the list and deletes the item.
            openRow(row(item));
            return;
        }
    }
    QListWidget::mouseDoubleClickEvent(event);
}

void DirectoryListBox::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries KeypadModifier, so that one is ignored; Shift+Enter and
    // the like go to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        openRow(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace platform
