/*
 * Runs a small Wayland server on a thread inside the test process, which logs the requests it gets
 * and answers enough of them for a window to be set up. The constructor publishes the globals and
 * starts the thread; acceptNextClient() then gives a client its end of a socket pair. Requests to
 * the objects made here pass through one dispatcher into request(). Calls that change the server
 * are queued with run() and carried out on its thread, so that libwayland's objects are not
 * touched from two threads at once.
 */
#include "tests/host/FakeCompositor.h"

#include <wayland-server.h>

#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <list>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

// The interfaces come from the client side's protocol code, as the back-end
// has it; the wire format is the same on both sides.
extern "C" {
extern const wl_interface xdg_wm_base_interface;
}

namespace host_testing {

namespace {

// Event numbers, in the order the protocols list the events.
constexpr std::uint32_t outputGeometry = 0, outputMode = 1, outputDone = 2, outputScale = 3;
constexpr std::uint32_t seatCapabilities = 0;
constexpr std::uint32_t xdgSurfaceConfigure = 0, toplevelConfigure = 0;
constexpr int outputWidth = 640, outputHeight = 480;

} // namespace

// The mutex guards requests and tasks, which both threads use, and stopping is atomic. The maps,
// the lists of libwayland objects and the serial have no lock: once the thread has started they
// belong to it, and other threads reach them through run().
struct FakeCompositor::State {
    wl_display* display = wl_display_create();
    // Non-blocking, so a read with nothing to fetch returns an error instead of halting the server
    // thread.
    int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    std::atomic<bool> stopping = false;
    mutable std::mutex mutex;
    std::vector<std::string> requests;
    std::vector<std::function<void()>> tasks;
    // A surface's xdg_surface and toplevel, until its first commit configures them.
    std::map<wl_resource*, std::pair<wl_resource*, wl_resource*>> unconfigured;
    std::map<wl_resource*, wl_resource*> xdgSurfaceOf; // xdg_surface -> wl_surface
    std::uint32_t serial = 0;
    // What a bind needs to know of its global.
    struct Global {
        State* state;
        const wl_interface* interface;
    };
    // A list, because libwayland keeps a pointer to each entry and addOutput() may add more later;
    // a vector could move them as it grows.
    std::list<Global> globals;
    std::vector<wl_global*> outputs;
    std::vector<wl_resource*> seats;
    std::vector<wl_client*> clients;
    wl_event_source* wakeSource = nullptr;
    std::thread thread;

    void log(const std::string& request)
    {
        const std::lock_guard lock(mutex);
        requests.push_back(request);
    }

    // Returns before the task has run; tasks run in the order they were queued. Whatever a task
    // captures must therefore outlive this call.
    void run(std::function<void()> task)
    {
        {
            const std::lock_guard lock(mutex);
            tasks.push_back(std::move(task));
        }
        // The task is queued before the wake-up, so the thread finds it when it looks. Several
        // writes before one read just add up, which does no harm since the whole queue is taken at
        // once.
        const std::uint64_t one = 1;
        if (write(wake, &one, sizeof one) < 0)
            throw std::runtime_error("cannot wake the fake compositor");
    }

    wl_resource* make(wl_client* client, const wl_interface* interface, int version, std::uint32_t id);
    static int dispatch(const void* implementation, void* target, std::uint32_t opcode, const wl_message* message,
                        wl_argument* arguments);
    void request(wl_resource* resource, const wl_message& message, wl_argument* arguments);
    void bound(wl_resource* resource);
    void global(const wl_interface& interface, int version);
};

wl_resource* FakeCompositor::State::make(wl_client* client, const wl_interface* interface, int version,
                                         std::uint32_t id)
{
    wl_resource* resource = wl_resource_create(client, interface, version, id);
    wl_resource_set_dispatcher(resource, &State::dispatch, this, nullptr, nullptr);
    return resource;
}

int FakeCompositor::State::dispatch(const void* implementation, void* target, std::uint32_t, const wl_message* message,
                                    wl_argument* arguments)
{
    // make() registered the State as the implementation pointer, which libwayland hands back as
    // const.
    auto& self = *static_cast<State*>(const_cast<void*>(implementation));
    self.request(static_cast<wl_resource*>(target), *message, arguments);
    return 0;
}

void FakeCompositor::State::request(wl_resource* resource, const wl_message& message, wl_argument* arguments)
{
    const std::string interface = wl_resource_get_class(resource);
    const std::string name = message.name;
    log(interface + "." + name);
    wl_client* client = wl_resource_get_client(resource);
    // Every new object answers requests the same way; file descriptors are ours to close.
    std::vector<wl_resource*> made;
    int index = 0;
    // The signature has one letter for each argument, but also digits for the version and '?' for
    // an argument that may be null. These take no argument, so they must not advance index, or the
    // types and values would be read from the wrong place.
    for (const char* type = message.signature; *type; ++type) {
        if (*type == '?' || (*type >= '0' && *type <= '9'))
            continue;
        // A new object takes the version of the object that made it, so a surface from a version 4
        // compositor has version 4 too.
        if (*type == 'n')
            made.push_back(make(client, message.types[index], wl_resource_get_version(resource), arguments[index].n));
        if (*type == 'h')
            close(arguments[index].h);
        ++index;
    }
    if (interface == "xdg_wm_base" && name == "get_xdg_surface") {
        // The arguments are the new id and then the surface, hence made.front() and arguments[1].
        xdgSurfaceOf[made.front()] = arguments[1].o ? reinterpret_cast<wl_resource*>(arguments[1].o) : nullptr;
    } else if (interface == "xdg_surface" && name == "get_toplevel") {
        // Stored under the wl_surface, since the commit that has to find it arrives on that
        // object.
        unconfigured[xdgSurfaceOf[resource]] = {resource, made.front()};
    } else if (interface == "wl_surface" && name == "commit") {
        const auto found = unconfigured.find(resource);
        if (found != unconfigured.end()) {
            wl_array states;
            wl_array_init(&states);
            // The toplevel's size goes first, because the xdg_surface configure closes the
            // sequence and carries the serial to acknowledge. Erasing the entry afterwards means
            // that later commits bring no further configure.
            wl_resource_post_event(found->second.second, toplevelConfigure, outputWidth, outputHeight, &states);
            wl_resource_post_event(found->second.first, xdgSurfaceConfigure, ++serial);
            unconfigured.erase(found);
        }
    }
    // This has to stay the last step, as the resource is gone afterwards. Erasing does nothing for
    // objects other than a surface still waiting for its configure.
    if (name == "destroy" || name == "release") {
        unconfigured.erase(resource);
        wl_resource_destroy(resource);
    }
}

// Sends what a client expects right after binding. For an output, done comes last because it tells
// the client that the description is complete; the refresh rate is in millihertz, so 60000 is 60
// Hz. Seats are remembered for later capability changes and errors.
void FakeCompositor::State::bound(wl_resource* resource)
{
    const std::string interface = wl_resource_get_class(resource);
    if (interface == "wl_output") {
        wl_resource_post_event(resource, outputGeometry, 0, 0, 160, 120, 0, "fake", "output", 0);
        wl_resource_post_event(resource, outputMode, 3u, outputWidth, outputHeight, 60000);
        wl_resource_post_event(resource, outputScale, 1);
        wl_resource_post_event(resource, outputDone);
    } else if (interface == "wl_seat") {
        seats.push_back(resource);
        wl_resource_post_event(resource, seatCapabilities, 3u); // pointer and keyboard
    }
}

void FakeCompositor::State::global(const wl_interface& interface, int version)
{
    Global& made = globals.emplace_back(Global{this, &interface});
    // The callback captures nothing, as libwayland takes a plain function pointer; it gets the
    // State and the interface through the Global passed as data.
    wl_global* created = wl_global_create(
        display, &interface, version, &made,
        [](wl_client* client, void* data, std::uint32_t boundVersion, std::uint32_t id) {
            const auto& global = *static_cast<Global*>(data);
            global.state->bound(global.state->make(client, global.interface, static_cast<int>(boundVersion), id));
        });
    if (&interface == &wl_output_interface)
        outputs.push_back(created);
}

FakeCompositor::FakeCompositor() : state_(std::make_unique<State>())
{
    // The globals and the wake source are set up before the thread starts, so this part needs no
    // lock.
    State& state = *state_;
    state.global(wl_compositor_interface, 4);
    state.global(wl_shm_interface, 1);
    state.global(xdg_wm_base_interface, 1);
    state.global(wl_output_interface, 3);
    state.global(wl_seat_interface, 4);
    wl_event_loop* loop = wl_display_get_event_loop(state.display);
    state.wakeSource = wl_event_loop_add_fd(
        loop, state.wake, WL_EVENT_READABLE,
        [](int fd, std::uint32_t, void* data) {
            auto& self = *static_cast<State*>(data);
            std::uint64_t count = 0;
            if (read(fd, &count, sizeof count) < 0)
                return 0;
            std::vector<std::function<void()>> tasks;
            {
                // The queue is taken over under the lock and run without it, so that run() is not
                // held up meanwhile and a task may itself take the mutex.
                const std::lock_guard lock(self.mutex);
                tasks.swap(self.tasks);
            }
            for (const auto& task : tasks)
                task();
            return 0;
        },
        &state);
    state.thread = std::thread([&state, loop] {
        while (!state.stopping) {
            // Posted events wait in a buffer until they are flushed, so each round sends what the
            // one before produced. The 20 ms limit on waiting also bounds how long a set stopping
            // flag goes unnoticed.
            wl_display_flush_clients(state.display);
            wl_event_loop_dispatch(loop, 20);
        }
    });
}

FakeCompositor::~FakeCompositor()
{
    state_->stopping = true;
    // The thread must have ended before anything is taken down, since it still uses the display.
    // The wake source goes before the display that owns the loop, and its descriptor is closed
    // last.
    state_->thread.join();
    wl_event_source_remove(state_->wakeSource);
    wl_display_destroy_clients(state_->display);
    wl_display_destroy(state_->display);
    close(state_->wake);
}

void FakeCompositor::acceptNextClient()
{
    int sockets[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        throw std::runtime_error("no socket pair for the fake compositor");
    State& state = *state_;
    const int ours = sockets[0];
    // The client may connect before this task has run; what it writes waits in the socket until
    // then.
    state.run([&state, ours] { state.clients.push_back(wl_client_create(state.display, ours)); });
    // libwayland takes the number from the environment and forgets it.
    setenv("WAYLAND_SOCKET", std::to_string(sockets[1]).c_str(), 1);
}

std::vector<std::string> FakeCompositor::requests() const
{
    // The caller gets a copy made under the lock, as the server thread may append at any moment.
    const std::lock_guard lock(state_->mutex);
    return state_->requests;
}

bool FakeCompositor::received(const std::string& request) const
{
    const auto all = requests();
    return std::find(all.begin(), all.end(), request) != all.end();
}

std::size_t FakeCompositor::count(const std::string& request) const
{
    const auto all = requests();
    return static_cast<std::size_t>(std::count(all.begin(), all.end(), request));
}

void FakeCompositor::removeFirstOutput() { removeOutput(false); }

void FakeCompositor::removeLastOutput() { removeOutput(true); }

void FakeCompositor::removeOutput(bool last)
{
    State& state = *state_;
    state.run([&state, last] {
        // Looked up inside the task, so two removals in a row see each other's effect: with three
        // outputs, removing the first twice leaves the third. At least one output must be left.
        const auto output = last ? state.outputs.end() - 1 : state.outputs.begin();
        wl_global_destroy(*output);
        state.outputs.erase(output);
    });
}

void FakeCompositor::takeAwayPointerAndKeyboard()
{
    State& state = *state_;
    state.run([&state] {
        // A capability set of 0 tells clients that the seat has neither pointer nor keyboard any
        // more.
        for (wl_resource* seat : state.seats)
            wl_resource_post_event(seat, seatCapabilities, 0u);
    });
}

void FakeCompositor::addOutput()
{
    State& state = *state_;
    state.run([&state] { state.global(wl_output_interface, 3); });
}

void FakeCompositor::endConnections()
{
    State& state = *state_;
    state.run([&state] {
        for (wl_client* client : state.clients)
            wl_client_destroy(client);
        state.clients.clear();
        // Destroying a client destroys its resources too, so the stored seat pointers would be
        // left dangling.
        state.seats.clear();
    });
}

void FakeCompositor::raiseProtocolError()
{
    State& state = *state_;
    state.run([&state] {
        // A protocol error is fatal to the connection. It goes out on the seats, so a client that
        // has bound none does not get it.
        for (wl_resource* seat : state.seats)
            wl_resource_post_error(seat, 0, "a request out of order");
    });
}

} // namespace host_testing
