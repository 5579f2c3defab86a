/*
 * Turns one seat's Wayland events into calls on ConnectionEvents. The seat's capabilities decide
 * when the pointer and keyboard objects exist, and their listeners do the rest. Keys are
 * translated with xkb state that is built by the keymap event and kept current by the modifiers
 * event; until a keymap arrives, presses are reported as unknown keys. Calls to the owner go
 * through the guard, so that an exception does not unwind through libwayland's C code.
 */
#include "platform/host/wayland/SeatInput.h"

#include "platform/host/wayland/KeySymbols.h"

#include <sys/mman.h>
#include <unistd.h>

namespace platform::wayland {

namespace {

// Key codes on the wire are evdev codes; xkb counts from 8.
constexpr uint32_t evdevToXkb = 8;
// The left button's evdev code (BTN_LEFT).
constexpr uint32_t leftButtonCode = 0x110;

} // namespace

// The entries of these tables are positional: they must follow the order of the events in the
// protocol.
const wl_seat_listener SeatInput::seatListener = {&SeatInput::capabilities, &SeatInput::name};
const wl_pointer_listener SeatInput::pointerListener = {&SeatInput::pointerEnter, &SeatInput::pointerLeave,
                                                        &SeatInput::pointerMotion, &SeatInput::pointerButton,
                                                        &SeatInput::pointerAxis,
                                                        // Frames and axis details (version 5 on) are not asked for.
                                                        nullptr, nullptr, nullptr, nullptr, nullptr};
const wl_keyboard_listener SeatInput::keyboardListener = {&SeatInput::keymap,        &SeatInput::keyboardEnter,
                                                          &SeatInput::keyboardLeave, &SeatInput::key,
                                                          &SeatInput::modifiers,     &SeatInput::repeatInfo};

SeatInput::SeatInput(wl_seat* seat, std::uint32_t globalName, ConnectionEvents& events, CallbackGuard& guard)
    : seat_(seat), globalName_(globalName), events_(events), guard_(guard),
      context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS))
{
    wl_seat_add_listener(seat, &seatListener, this);
}

SeatInput::~SeatInput() = default;

// Sent again whenever the set changes, and it holds the whole set each time. The checks for an
// existing object keep a repeat from making a second one; a capability that is gone drops its
// object, and its return makes a new one.
void SeatInput::capabilities(void* data, wl_seat* seat, uint32_t capabilities)
{
    auto& self = *static_cast<SeatInput*>(data);
    const bool pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
    const bool keyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
    if (pointer && !self.pointer_) {
        self.pointer_.reset(wl_seat_get_pointer(seat));
        wl_pointer_add_listener(self.pointer_.get(), &pointerListener, &self);
    } else if (!pointer) {
        self.pointer_.reset();
    }
    if (keyboard && !self.keyboard_) {
        self.keyboard_.reset(wl_seat_get_keyboard(seat));
        wl_keyboard_add_listener(self.keyboard_.get(), &keyboardListener, &self);
    } else if (!keyboard) {
        self.keyboard_.reset();
    }
}

void SeatInput::name(void*, wl_seat*, const char*) {}

void SeatInput::pointerEnter(void* data, wl_pointer* pointer, uint32_t serial, wl_surface* surface, wl_fixed_t x,
                             wl_fixed_t y)
{
    // No cursor image: the pointer is invisible over the saver.
    wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
    auto& self = *static_cast<SeatInput*>(data);
    // Motion events do not name their surface, so the one entered is remembered for them.
    self.pointerSurface_ = surface;
    self.guard_.run([&] { self.events_.pointerAt(surface, QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y))); });
}

// The remembered surface may stay: motion comes only between an enter and a leave, and the next
// enter replaces it.
void SeatInput::pointerLeave(void*, wl_pointer*, uint32_t, wl_surface*) {}

// Coordinates are 24.8 fixed point: a raw 2688 is 10.5. The place is told before the movement, so
// a receiver of pointerMoved() already has the new point. With a guard run for each, a throw in
// the first does not skip the second.
void SeatInput::pointerMotion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y)
{
    auto& self = *static_cast<SeatInput*>(data);
    self.guard_.run(
        [&] { self.events_.pointerAt(self.pointerSurface_, QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y))); });
    self.guard_.run([&self] { self.events_.pointerMoved(); });
}

// The event carries no position; the receiver has to use the last pointerAt(). Other buttons are
// dropped.
void SeatInput::pointerButton(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state)
{
    auto& self = *static_cast<SeatInput*>(data);
    if (button == leftButtonCode)
        self.guard_.run([&] { self.events_.leftButton(state == WL_POINTER_BUTTON_STATE_PRESSED); });
}
void SeatInput::pointerAxis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}

// The descriptor belongs to the client from here on, so it is closed on each path, also when the
// format is unknown or the mapping fails. A later keymap replaces the earlier one.
void SeatInput::keymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size)
{
    auto& self = *static_cast<SeatInput*>(data);
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && self.context_) {
        void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (text != MAP_FAILED) {
            // The text is read as a null-terminated string, which this format guarantees.
            // Compiling leaves no need for the text, so it can be unmapped right after.
            self.keymap_.reset(xkb_keymap_new_from_string(self.context_.get(), static_cast<const char*>(text),
                                                          XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
            munmap(text, size);
            // A keymap that does not compile leaves no state, and key() then falls back to
            // Qt::Key_unknown. The state holds its own reference to the keymap.
            self.state_.reset(self.keymap_ ? xkb_state_new(self.keymap_.get()) : nullptr);
        }
    }
    close(fd);
}

void SeatInput::keyboardEnter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {}
void SeatInput::keyboardLeave(void*, wl_keyboard*, uint32_t, wl_surface*) {}

void SeatInput::key(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state)
{
    auto& self = *static_cast<SeatInput*>(data);
    // Releases are ignored. Holding a key down gives one event, as repeating is left to the client
    // in Wayland and is not done here.
    if (state != WL_KEYBOARD_KEY_STATE_PRESSED)
        return;
    self.guard_.run([&self, key] {
        // Without a keymap a key is still a key: it ends the saver.
        Qt::Key qtKey = Qt::Key_unknown;
        Qt::KeyboardModifiers held;
        if (self.state_) {
            // The A key is 30 in evdev and 38 in xkb. The symbol depends on the modifiers and
            // layout last set by modifiers().
            qtKey = qtKeyOf(xkb_state_key_get_one_sym(self.state_.get(), key + evdevToXkb));
            held = qtModifiersOf(self.state_.get());
        }
        // The event lives on the stack: a receiver may use it during the call but must not keep
        // the pointer.
        QKeyEvent event(QEvent::KeyPress, qtKey, held);
        self.events_.keyPressed(&event);
    });
}

// The compositor tracks modifiers and sends the result, so the state is changed here and not in
// key(). The group goes in as the locked layout, with the depressed and latched ones at 0. Before
// a keymap there is no state to update.
void SeatInput::modifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t locked,
                          uint32_t group)
{
    if (auto& state = static_cast<SeatInput*>(data)->state_)
        xkb_state_update_mask(state.get(), depressed, latched, locked, 0, 0, group);
}

void SeatInput::repeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}

} // namespace platform::wayland
