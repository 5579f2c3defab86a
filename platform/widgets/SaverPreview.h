#pragma once

#include <QProcess>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A pane that runs the real saver in its own native window ("-window-id <id>" and the arguments given), as a
// screen-saver daemon's settings tool previews its savers. Only an X session lets one program draw in another's
// window: elsewhere canPreview() is false and the pane stays empty. The saver runs while the pane is shown; a
// change of arguments restarts it, shortly debounced, the old one ended first. A saver that does not start leaves
// the pane empty, with nothing said.
class SaverPreview : public QWidget {
    Q_OBJECT

public:
    // How long arguments must stay the same before the saver restarts with them, so typing starts no saver a key.
    static constexpr std::chrono::milliseconds restartDelay{300};
    // How long an old saver has to end on SIGTERM before it is killed; the pane waits for neither.
    static constexpr std::chrono::milliseconds endGrace{1000};

    // program: the saver's executable, this program's own by default.
    explicit SaverPreview(QWidget* parent = nullptr, QString program = {});
    // Kills every saver still running.
    ~SaverPreview() override;

    // Whether this session lets the saver draw in the pane (an X session).
    static bool canPreview();

    // The options after "-window-id <id>", passed on as they are; the saver restarts with them (not for the same
    // ones again).
    void setArguments(std::vector<std::string> arguments);
    const std::vector<std::string>& arguments() const { return arguments_; }

    // The saver's process id while one runs, 0 otherwise.
    qint64 saverProcessId() const;

signals:
    void saverStarted(qint64 processId);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void startSaver();
    // Asks the saver to end and lets it go: killed if it has not ended within endGrace, dropped once it has.
    void endSaver();

    QString program_;
    std::vector<std::string> arguments_;
    QTimer restart_;
    std::unique_ptr<QProcess> saver_;
    // Savers asked to end and not ended yet, and whether the next one waits for them.
    std::vector<std::unique_ptr<QProcess>> ending_;
    bool startWhenEnded_ = false;
};

} // namespace platform
