/*
 * Passes an address to QDesktopServices as a QUrl, ignoring the returned success flag.
 */
#include "platform/widgets/Shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

void DesktopShell::open(const QString& address) { QDesktopServices::openUrl(QUrl(address)); }

} // namespace platform
