/*
 * Reads the files directly inside the resource folder into memory, name and bytes; one that does
 * not open is left out without an error.
 */
#include "app/samples/SamplePictures.h"

#include <QDirIterator>
#include <QFile>

namespace app {

std::vector<platform::SampleFile> samplePictures()
{
    std::vector<platform::SampleFile> files;
    QDirIterator entries(QStringLiteral(":/samples"), QDir::Files, QDirIterator::NoIteratorFlags);
    while (entries.hasNext()) {
        entries.next();
        QFile file(entries.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        // The size is given explicitly because picture data may contain zero bytes, which would
        // end a C string.
        files.push_back(
            {entries.fileName().toStdString(), std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()))});
    }
    return files;
}

} // namespace app
