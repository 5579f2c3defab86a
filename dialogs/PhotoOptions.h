#pragma once

#include "dialogs/PhotoKinds.h"
#include "platform/files/FolderCensus.h"
#include "platform/widgets/Form.h"
#include "settings/SaverSettings.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;

namespace platform {
class PictureStrip;
class ReplyChannel;
class SaverPreview;
} // namespace platform

// What the photos window's controls say now, unsaved.
struct PhotoChoice {
    // "Path" in the drive-letter form the settings dialog writes.
    std::string folder;
    // "Mask" as it would be saved.
    std::string mask;
    bool subfolders = false;
    // The saver's command line for the same choice: "-folder", "-mask", "-fit", "-fade", ...
    std::vector<std::string> saverArguments;
};

// "Photos and effects": the optional keys of the settings file as controls, with the count of what the saver would
// show. "Save" writes the keys it shows (and "LastUpdate"), "Cancel" writes nothing.
class PhotoOptionsWindow : public platform::Form {
    Q_OBJECT

public:
    explicit PhotoOptionsWindow(QWidget* parent = nullptr);
    ~PhotoOptionsWindow() override;

    PhotoChoice choice() const;
    // The first matching files of the last count, in the saver's order.
    const std::vector<std::filesystem::path>& firstPictures() const { return firstPictures_; }
    // Whether a count is still being made.
    bool counting() const { return census_ != nullptr; }

    static constexpr std::size_t firstPictureCount = 8;

signals:
    // Any control changed, or a new count came.
    void choiceChanged();

protected:
    void FormShow() override;

private:
    struct Census;

    void ButtonFolderClick();
    void CheckBoxKindClick();
    void ButtonSaveClick();
    void ButtonCancelClick();

    void makeControls();
    // The controls' names, by which tests and the lead's additions find them.
    void nameControls();
    void setFolder(const std::string& folder);
    KindTicks ticks() const;
    // The mask the saver would use for the shown choice, for the count.
    std::string effectiveMask() const;
    void recount();
    void counted(Census& census);
    void showCount(const platform::FolderCensus& census);
    void changed();

    settings::SaverSettings settings_;
    std::string folder_;
    // The stored mask, kept as it is while the ticks cannot say it and none has changed.
    std::string storedMask_;
    bool maskKept_ = false;
    std::vector<std::filesystem::path> firstPictures_;
    // The host folder of the last count, where the folder picker starts.
    std::filesystem::path censusFolder_;
    std::shared_ptr<Census> census_;
    std::shared_ptr<platform::ReplyChannel> reply_;

    QLabel* folderLabel_ = nullptr;
    QPushButton* folderButton_ = nullptr;
    std::array<QCheckBox*, photoKindCount> kindBoxes_{};
    QLabel* maskLabel_ = nullptr;
    QRadioButton* sizeAsItIs_ = nullptr;
    QRadioButton* sizeFit_ = nullptr;
    QRadioButton* sizeFill_ = nullptr;
    QRadioButton* orderListed_ = nullptr;
    QRadioButton* orderShuffled_ = nullptr;
    QCheckBox* subfoldersBox_ = nullptr;
    QSpinBox* fadeSpin_ = nullptr;
    QCheckBox* everyMonitorBox_ = nullptr;
    QCheckBox* captionBox_ = nullptr;
    QSpinBox* delaySpin_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QLabel* hintLabel_ = nullptr;
    // Under the count line: the first pictures small, and where the session allows it the saver itself.
    platform::PictureStrip* strip_ = nullptr;
    platform::SaverPreview* preview_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
