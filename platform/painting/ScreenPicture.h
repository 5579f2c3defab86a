#pragma once

#include "platform/base/FileIdentity.h"
#include "platform/base/Regional.h"
#include "platform/picture/PictureFit.h"
#include "platform/picture/PictureKind.h"
#include "platform/picture/metafile/WmfFile.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace platform {

// A picture as a screen shows it centred: only the part that can be seen is
// decoded. A picture fitted to the screen is its scaled-down whole; one filled is the screen-sized part of it scaled.
struct ScreenPicture {
    QSize size;    // the whole picture's size (when fitted, the scaled size)
    QRect visible; // the part decoded, in picture coordinates
    QImage image;  // that part, in the screen's format (RGB32); premultiplied
                   // ARGB where the picture has transparent parts
    // A photo's date taken, from its EXIF block.
    std::optional<LocalDateTime> dateTaken = std::nullopt;
};

class PictureFile;

// A picture file opened for decoding: the file is taken when it is opened, so
// a decode that runs later reads what the file held then.
class OpenedPicture {
public:
    // The kind comes from nameForMessages' extension (InvalidGraphic when unknown); FileOpenError with
    // nameForMessages when hostFile cannot be opened. Once `abandoned` is set the file reads as empty, so
    // the decode fails soon.
    OpenedPicture(const std::filesystem::path& hostFile, std::string_view nameForMessages,
                  const std::atomic<bool>* abandoned = nullptr);
    ~OpenedPicture();
    OpenedPicture(OpenedPicture&&) noexcept;
    OpenedPicture& operator=(OpenedPicture&&) noexcept;

    PictureKind kind() const { return kind_; }
    // The file as it was opened (FileIdentity).
    const std::optional<FileIdentity>& identity() const;

    // Decodes what a screen of that size shows (fitted: a larger bitmap or photo scaled down, icons and metafiles
    // keep their size; filled: every kind scaled to cover the screen), checked as far as it shows, so a bad picture fails here, never while drawn. Only metafiles
    // use shared state (Qt's painter and fonts); other kinds decode on any thread.
    ScreenPicture decode(QSize screen, PictureFit fit) const;

private:
    // A metafile's decode in its two steps: reading it (the file alone), then drawing what the screen shows.
    Metafile readMetafile() const;
    static ScreenPicture drawMetafile(const Metafile& metafile, QSize screen, PictureFit fit);

    PictureKind kind_;
    std::unique_ptr<PictureFile> file_;
};

} // namespace platform
