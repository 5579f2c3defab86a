#pragma once

#include "platform/files/FolderList.h"

#include <QListWidget>
#include <QPixmap>

#include <array>
#include <cstddef>
#include <functional>
#include <string>

namespace platform {

class FileListBox;
class FolderLineDelegate;

// A folder list box over FolderList, each line indented by its depth and pictured by its kind. A click only
// highlights a line; a double click or Enter opens it, and each folder opened is handed to the linked file list.
class DirectoryListBox : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(int itemHeight READ itemHeight WRITE setItemHeight)

public:
    explicit DirectoryListBox(QWidget* parent = nullptr);

    // The file list that follows the open folder; not owned, may be null.
    void setFileList(FileListBox* files) { fileList_ = files; }
    FileListBox* fileList() const { return fileList_; }

    // The open folder in lower case: "c:\", "c:\pics\sub".
    std::string folderText() const { return folders_.folderText(); }
    const DosPath& folder() const { return folders_.folder(); }
    const FolderList& folders() const { return folders_; }

    // These raise the platform's errors, changing nothing; nor does an empty text or the open folder's own.
    void setFolderText(const std::string& text);
    void open(const DosPath& folder);
    void openLine(std::size_t index);
    // The drive's current folder. A drive without a medium leaves the list at
    // its bare root, the file list where it was, and raises.
    void openDrive(char letter);

    int itemHeight() const;
    void setItemHeight(int height);

signals:
    // After each change of the open folder, also one that then failed.
    void folderOpened();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Opening a folder lists it afresh even when it is the open one; setting
    // the folder text to the open folder changes nothing.
    enum class Refresh { Always, OnlyWhenMoved };
    void change(const std::function<void()>& step, Refresh refresh);
    // Opens a line as the user's action: errors go to the error box.
    void openRow(int row);
    void fillItems();

    FolderList folders_;
    FileListBox* fileList_ = nullptr;
    FolderLineDelegate* delegate_;
    std::array<QPixmap, 3> pictures_;
};

} // namespace platform
