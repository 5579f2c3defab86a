#pragma once

#include "platform/files/DosFileSystem.h"
#include "platform/painting/ScreenPicture.h"

#include <QObject>
#include <QSize>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class Worker;

// The file a load opens.
struct PictureSource {
    std::filesystem::path hostFile; // as a listing found it
    std::string fileName;           // the drive-letter name: the kind and the messages
    // When given, a host file that will not open is looked up again by the
    // drive-letter name there (a file renamed only in case is still found).
    std::optional<DosFileSystem> lookAgainIn;
};

// Opens and decodes pictures on the worker thread, so that neither a slow
// file system nor a long decode holds up the window: keys, the pointer and
// the clock go on. The outcome comes back on the GUI thread as a signal.
class PictureLoader : public QObject {
    Q_OBJECT

public:
    explicit PictureLoader(Worker& worker, QObject* parent = nullptr);
    // Loads not begun are dropped, and a bitmap or photo still being opened
    // or decoded is left to end on its own, its outcome dropped, so that the
    // program can end at once. A metafile is drawn with Qt's painter and
    // fonts, which must not go away under it: its drawing (not the reading of
    // its file) is waited for.
    ~PictureLoader() override;

    // Whether the last load's outcome has not come yet.
    bool busy() const { return current_ != nullptr; }
    // Opens the file on the worker and decodes it for a screen of that
    // size, fitted to it or not. A load still under way is superseded: it
    // reads no more of its file and its outcome is dropped.
    void start(PictureSource source, QSize screen, PictureFit fit);

signals:
    // hostFile: the file the picture came from.
    void decoded(const platform::ScreenPicture& picture, QSize screen, const std::filesystem::path& hostFile);
    void failed(std::exception_ptr error);

private:
    struct Channel;
    struct Load;
    static void run(const std::shared_ptr<Load>& load);
    void finish(const Load& load, const ScreenPicture& picture, const std::filesystem::path& hostFile,
                std::exception_ptr error);

    Worker& worker_;
    std::shared_ptr<Channel> channel_;
    std::shared_ptr<Load> current_;
};

} // namespace platform
