#pragma once

#include "platform/files/DeviceInfo.h"
#include "platform/files/MountTable.h"
#include "tests/support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <QObject>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace path_testing {

class HandMadeMounts : public platform::MountTable {
public:
    std::vector<platform::MountEntry> entries;
    std::vector<platform::MountEntry> mounts() const override { return entries; }
};

class HandMadeDevices : public platform::DeviceInfo {
public:
    std::map<std::string, std::string> labels; // by device number
    std::vector<std::string> removable;

    std::optional<std::string> label(const platform::MountEntry& mount) const override;
    bool isRemovable(const platform::MountEntry& mount) const override;
};

// Counts the showings of a window; one that comes up is closed again at once,
// so a test that expects none cannot hang in its modal loop.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(platform::Form* form);
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::Form* form_;
};

// The settings dialog and the folder chooser on a data root of the test's
// own, whose drive table is c: -> drive_c (WINDOWS in it), d: -> disk_d, e: ->
// a folder that is not there (a drive without its medium). The program starts
// in C:\WINDOWS; the host's current folder is put back afterwards. Drive kinds
// and labels come from hand-made mounts: c: fixed with the label "SYSTÉM",
// d: a network share, e: removable.
class PathFixture : public ::testing::Test, public testing_support::ProgramFixture {
protected:
    PathFixture();
    ~PathFixture() override;

    std::filesystem::path driveD() const { return dataRoot.root() / "disk_d"; }
    void makeFolder(const std::filesystem::path& path) const;
    void makeFile(const std::filesystem::path& path) const;

    // Shows the chooser without a modal loop, for the tests of its lists.
    TFormPath& showChooser();
    // Presses "Nalistovat..." and runs the action in the chooser's modal
    // loop; returns when the chooser has closed.
    void browse(const std::function<void(TFormPath&)>& action);

    // User actions on the chooser's lists.
    void clickLine(int row);
    void doubleClickLine(int row);
    void pickDrive(char letter);
    std::vector<std::string> lineTexts() const;
    int lineOf(const std::string& text) const;

    std::filesystem::path previousFolder;
    HandMadeMounts mounts;
    HandMadeDevices devices;
    TFormSetup* setup = nullptr;
    TFormPath* path = nullptr;
};

} // namespace path_testing
