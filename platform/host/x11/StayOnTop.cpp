#include "platform/host/x11/StayOnTop.h"

#include "platform/host/DisplayLoss.h"

#include <QApplication>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {
// At most this often: two programs that each keep themselves on top would
// otherwise restack against each other as fast as the server lets them.
constexpr int minimumCheckSpacingMs = 50;

template <class Reply> struct Freed {
    void operator()(Reply* reply) const { std::free(reply); }
};
template <class Reply> using ReplyPointer = std::unique_ptr<Reply, Freed<Reply>>;

// The X window ids of the program's windows on the screen.
std::set<std::uint32_t> ownWindowIds()
{
    std::set<std::uint32_t> ids;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->testAttribute(Qt::WA_WState_Created))
            ids.insert(static_cast<std::uint32_t>(window->winId()));
    return ids;
}
} // namespace

StayOnTop::StayOnTop(std::vector<QWidget*> windows, QObject* parent) : QObject(parent)
{
    for (QWidget* window : windows)
        windows_.emplace_back(window);
    pending_.setSingleShot(true);
    connect(&pending_, &QTimer::timeout, this, &StayOnTop::check);
    sinceCheck_.start();

    // Only on X11, on the display Qt took from the environment too.
    if (!qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return;
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_))
        return; // nothing to watch: the saver still runs
    for (QWidget* window : windows) {
        const ReplyPointer<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(
            connection_, xcb_query_tree(connection_, static_cast<xcb_window_t>(window->winId())), nullptr));
        if (tree && std::find(roots_.begin(), roots_.end(), tree->root) == roots_.end())
            roots_.push_back(tree->root);
    }
    // Every window that is mapped, moved or restacked on a screen is told to
    // whoever watches the root's substructure.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    for (const std::uint32_t root : roots_)
        xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &StayOnTop::readEvents);
}

StayOnTop::~StayOnTop()
{
    notifier_.reset();
    if (connection_)
        xcb_disconnect(connection_);
}

void StayOnTop::readEvents()
{
    const bool any = dropEvents(false);
    // The X server has gone: this connection may hear of it before Qt's.
    if (xcb_connection_has_error(connection_))
        platform::endForGoneDisplay();
    if (any)
        scheduleCheck();
}

bool StayOnTop::dropEvents(bool queuedOnly)
{
    // What the events say is read from the stacking itself, in check().
    bool any = false;
    while (xcb_generic_event_t* event =
               queuedOnly ? xcb_poll_for_queued_event(connection_) : xcb_poll_for_event(connection_)) {
        any = true;
        std::free(event);
    }
    return any;
}

void StayOnTop::scheduleCheck()
{
    if (pending_.isActive())
        return;
    pending_.start(static_cast<int>(std::max<qint64>(0, minimumCheckSpacingMs - sinceCheck_.elapsed())));
}

bool StayOnTop::foreignWindowAbove(std::uint32_t root)
{
    const ReplyPointer<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root), nullptr));
    if (!tree)
        return false;
    const std::set<std::uint32_t> own = ownWindowIds();
    std::set<std::uint32_t> kept;
    for (const QPointer<QWidget>& window : windows_)
        if (window && window->isVisible())
            kept.insert(static_cast<std::uint32_t>(window->winId()));
    // Children come bottom first: everything after the lowest kept window stands above it.
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    int lowestKept = 0;
    while (lowestKept < count && !kept.contains(children[lowestKept]))
        ++lowestKept;
    std::vector<xcb_get_window_attributes_cookie_t> asked;
    for (int i = lowestKept + 1; i < count; ++i)
        if (!own.contains(children[i]))
            asked.push_back(xcb_get_window_attributes(connection_, children[i]));
    bool covered = false;
    for (const xcb_get_window_attributes_cookie_t& cookie : asked) {
        const ReplyPointer<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection_, cookie, nullptr));
        // Unmapped windows and input-only ones hide nothing.
        covered = covered || (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                              attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT);
    }
    return covered;
}

void StayOnTop::check()
{
    sinceCheck_.restart();
    pending_.stop();
    if (roots_.empty())
        return;
    dropEvents(false);
    const bool covered =
        std::any_of(roots_.begin(), roots_.end(), [this](std::uint32_t root) { return foreignWindowAbove(root); });
    // Events read in with the replies came after the stacking was read.
    if (dropEvents(true))
        scheduleCheck();
    if (!covered)
        return;
    for (const QPointer<QWidget>& window : windows_)
        if (window && window->isVisible())
            window->raise();
    // The boxes opened over the saver stand above it (they too bypass the window manager).
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const bool kept =
            std::any_of(windows_.begin(), windows_.end(), [window](const QPointer<QWidget>& k) { return k == window; });
        if (!kept && window->isVisible() && window->windowFlags().testFlag(Qt::X11BypassWindowManagerHint))
            window->raise();
    }
    // Qt sends its requests when its loop next wakes, which may be a second away.
    xcb_flush(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection());
}
