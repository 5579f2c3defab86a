#pragma once

#include "platform/files/FileListing.h"
#include "platform/widgets/ItemHeightDelegate.h"

#include <QListWidget>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class ReplyChannel;

// A list box that fills itself with the ordinary files of a folder that match its mask, sorted. The listing is made
// when the folder or the mask is set. It starts on the program's current folder.
class FileListBox : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(QString mask READ mask WRITE setMask)
    Q_PROPERTY(int itemHeight READ itemHeight WRITE setItemHeight)

public:
    explicit FileListBox(QWidget* parent = nullptr);
    ~FileListBox() override;

    // Applies a typed path ("C:\PICS", "c:\pics\*.bmp", "", ...): the folder's system form becomes the folder text.
    // Raises before anything changes.
    void applyPath(const std::string& text);
    void setFolder(const DosPath& folder);
    QString mask() const;
    // The same mask again changes nothing and lists nothing.
    void setMask(const QString& mask);
    // Whether the files of every folder below are listed too (FileListing).
    void setSubfolders(bool subfolders);
    // Mask, subfolders and a typed path listed at once on the worker (FileListing::choose), so a slow folder
    // holds up nothing; then listing and folder are the new ones (on failure, what the mask alone makes) and
    // `done` gets the error or none on the GUI thread, dropped if the list box goes first.
    using Chosen = std::function<void(const std::exception_ptr& error)>;
    void chooseLater(const std::string& mask, bool subfolders, const std::string& pathText, Chosen done);
    // A listing made elsewhere over a file system of its own, as if chooseLater() had made it.
    void takeListing(const DosFileSystem& system, FileListing&& listing);
    // Whether a listing of chooseLater() has not come yet.
    bool choosing() const { return choosing_; }

    std::string folderText() const { return listing_.folderText(); }
    const std::vector<std::string>& entries() const { return listing_.names(); }
    const FileListing& listing() const { return listing_; }

    // Every item's height in pixels; 0 (the start) leaves it to the font.
    int itemHeight() const;
    void setItemHeight(int height);

protected:
    void showEvent(QShowEvent* event) override;
    // A disabled list shows its names greyed and no highlighted item.
    void changeEvent(QEvent* event) override;

private:
    void listingChanged();
    void fillItems();

    struct Choice;
    void chosen(Choice& choice);

    FileListing listing_;
    ItemHeightDelegate* delegate_;
    std::shared_ptr<ReplyChannel> reply_;
    bool choosing_ = false;
    // A hidden list keeps its names in the listing only; the items are made when it is first shown.
    bool itemsStale_ = true;
};

} // namespace platform
