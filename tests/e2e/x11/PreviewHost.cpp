// A window with a saver preview pane at (50, 50), 240 x 180, as the options window holds one, driven by lines on
// a FIFO: "arguments A B ...", "hide", "show", "close" (the pane goes), "quit".
// "screensa_preview_host --can-preview" exits 0 where the session lets it preview, 3 where not.
#include "platform/widgets/SaverPreview.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <QWindow>

#include <fcntl.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

void obey(const std::string& line, QWidget*& pane)
{
    std::istringstream words(line);
    std::string command;
    words >> command;
    auto* preview = static_cast<platform::SaverPreview*>(pane);
    if (command == "arguments" && preview) {
        std::vector<std::string> arguments;
        for (std::string word; words >> word;)
            arguments.push_back(word);
        preview->setArguments(arguments);
    } else if (command == "hide" && pane) {
        pane->hide();
    } else if (command == "show" && pane) {
        pane->show();
    } else if (command == "close") {
        delete pane;
        pane = nullptr;
    } else if (command == "quit") {
        QApplication::quit();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments == std::vector<std::string>{"--can-preview"})
        return platform::SaverPreview::canPreview() ? 0 : 3;
    if (arguments.size() != 2)
        return 2;

    QWidget window;
    window.setWindowTitle("Preview host");
    window.setFixedSize(400, 300);
    QWidget* pane = new platform::SaverPreview(&window, QString::fromStdString(arguments[0]));
    pane->setGeometry(50, 50, 240, 180);
    // Its native window would otherwise carry the program's name, as a box would.
    pane->winId();
    pane->windowHandle()->setTitle("Preview pane");

    const int commands = ::open(arguments[1].c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (commands < 0)
        return 2;
    std::string pending;
    QSocketNotifier notifier(commands, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        char buffer[512];
        const ssize_t got = ::read(commands, buffer, sizeof buffer);
        if (got > 0)
            pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            obey(pending.substr(0, end), pane);
    });
    window.show();
    const int code = QApplication::exec();
    delete pane;
    ::close(commands);
    return code;
}
