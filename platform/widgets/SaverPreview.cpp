#include "platform/widgets/SaverPreview.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

namespace platform {

SaverPreview::SaverPreview(QWidget* parent, QString program)
    : QWidget(parent), program_(program.isEmpty() ? QCoreApplication::applicationFilePath() : std::move(program))
{
    // Black until the saver's window covers the pane, and where none runs.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    if (canPreview()) {
        // A window of its own for the saver to draw in, without making the window's other widgets native.
        setAttribute(Qt::WA_DontCreateNativeAncestors);
        setAttribute(Qt::WA_NativeWindow);
    }
    restart_.setSingleShot(true);
    restart_.setInterval(restartDelay);
    connect(&restart_, &QTimer::timeout, this, &SaverPreview::startSaver);
}

SaverPreview::~SaverPreview() { endSaver(); }

bool SaverPreview::canPreview() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

void SaverPreview::setArguments(std::vector<std::string> arguments)
{
    arguments_ = std::move(arguments);
    if (isVisible())
        restart_.start();
}

qint64 SaverPreview::saverProcessId() const
{
    return saver_ && saver_->state() != QProcess::NotRunning ? saver_->processId() : 0;
}

void SaverPreview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    restart_.start();
}

void SaverPreview::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    restart_.stop();
    endSaver();
}

void SaverPreview::startSaver()
{
    endSaver();
    if (!canPreview() || !isVisible())
        return;
    QStringList arguments{QStringLiteral("-window-id"), QString::number(winId())};
    for (const std::string& argument : arguments_)
        arguments << QString::fromStdString(argument);
    saver_ = std::make_unique<QProcess>();
    // What the saver says goes where this program's own messages go; a start that fails (no executable) is
    // left unsaid: the pane stays empty.
    saver_->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(saver_.get(), &QProcess::started, this, [this] { emit saverStarted(saver_->processId()); });
    saver_->start(program_, arguments);
}

void SaverPreview::endSaver()
{
    if (!saver_)
        return;
    if (saver_->state() != QProcess::NotRunning) {
        saver_->terminate();
        if (!saver_->waitForFinished(static_cast<int>(endGrace.count()))) {
            saver_->kill();
            saver_->waitForFinished(-1);
        }
    }
    saver_.reset();
}

} // namespace platform
