#include "platform/host/DisplayLoss.h"

#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

#include <array>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace platform {

namespace {

// How Qt's Wayland and X11 platforms say that their connection broke, just before they end the program.
constexpr std::array brokenConnectionMessages{"The Wayland connection broke", "The X11 connection broke"};

void qtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        for (const char* broken : brokenConnectionMessages) {
            if (message.startsWith(QLatin1String(broken)))
                endForGoneDisplay();
        }
    }
    const QByteArray line = qFormatLogMessage(type, context, message).toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
}

} // namespace

void endForGoneDisplay()
{
    // Qt's thread and ours may both see the connection go: the first keeps
    // the stream locked, so the line is written once.
    flockfile(stderr);
    std::fprintf(stderr, "%s: the display went away\n", program_invocation_short_name);
    std::fflush(stderr);
    _exit(displayGoneExitCode);
}

void catchGoneDisplay() { qInstallMessageHandler(&qtMessage); }

} // namespace platform
