#include "platform/picture/ScreenPicture.h"

#include "platform/picture/BmpFile.h"
#include "platform/picture/DibDecoder.h"
#include "platform/picture/MappedFile.h"
#include "platform/picture/PictureKind.h"
#include "platform/picture/ScreenImage.h"

namespace platform {
namespace {

ScreenPicture loadBitmap(Bytes file, QSize screen)
{
    const DibImage bitmap = readBmpFile(file);
    return decodeForScreen(QSize(bitmap.width, bitmap.height), screen,
                           [&bitmap](const PixelRect& window, const PixelTarget& target) {
                               return decodeDibWindow(bitmap, window, target, PictureKind::Bitmap);
                           });
}

} // namespace

ScreenPicture loadScreenPicture(const std::filesystem::path& hostFile, std::string_view nameForMessages,
                                QSize screen)
{
    const PictureKind kind = pictureKindOf(nameForMessages);
    const MappedFile file(hostFile, nameForMessages);
    switch (kind) {
    case PictureKind::Icon:
    case PictureKind::Metafile:
    case PictureKind::Bitmap:
        break;
    }
    return loadBitmap(file.bytes(), screen);
}

} // namespace platform
