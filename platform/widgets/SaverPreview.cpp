#include "platform/widgets/SaverPreview.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include <utility>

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

SaverPreview::~SaverPreview()
{
    // The pane goes now: no saver may outlive it, and a kill ends one at once.
    if (saver_)
        ending_.push_back(std::move(saver_));
    for (const std::unique_ptr<QProcess>& saver : ending_) {
        saver->disconnect(this);
        saver->kill();
        saver->waitForFinished(-1);
    }
}

bool SaverPreview::canPreview() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

void SaverPreview::setArguments(std::vector<std::string> arguments)
{
    // The window tells every change and every count; only other arguments need another saver.
    if (arguments == arguments_)
        return;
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
    startWhenEnded_ = false;
    endSaver();
}

void SaverPreview::startSaver()
{
    endSaver();
    if (!canPreview() || !isVisible())
        return;
    // One saver in the pane at a time: the next starts once the old one has ended.
    if (!ending_.empty()) {
        startWhenEnded_ = true;
        return;
    }
    QStringList arguments{QStringLiteral("-window-id"), QString::number(winId())};
    for (const std::string& argument : arguments_)
        arguments << QString::fromStdString(argument);
    saver_ = std::make_unique<QProcess>();
    // What the saver says goes where this program's own messages go; a start that fails (no executable) is
    // left unsaid: the pane stays empty.
    saver_->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(saver_.get(), &QProcess::started, this,
            [this, saver = saver_.get()] { emit saverStarted(saver->processId()); });
    saver_->start(program_, arguments);
}

void SaverPreview::endSaver()
{
    if (!saver_)
        return;
    if (saver_->state() == QProcess::NotRunning) {
        saver_.reset();
        return;
    }
    // The window answers while the old saver ends.
    QProcess* ending = ending_.emplace_back(std::move(saver_)).get();
    const auto dropWhenEnded = [this, ending](QProcess::ProcessState state) {
        if (state != QProcess::NotRunning)
            return;
        std::erase_if(ending_, [ending](const std::unique_ptr<QProcess>& saver) { return saver.get() == ending; });
        if (ending_.empty() && std::exchange(startWhenEnded_, false))
            startSaver();
    };
    // Queued: the process is not deleted inside its own signal.
    connect(ending, &QProcess::stateChanged, this, dropWhenEnded, Qt::QueuedConnection);
    QTimer::singleShot(endGrace, ending, &QProcess::kill);
    ending->terminate();
}

} // namespace platform
