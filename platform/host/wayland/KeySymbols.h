#pragma once

#include <Qt>

#include <xkbcommon/xkbcommon.h>

namespace platform::wayland {

// The Qt key for a key symbol, as the saver's key handler reads it: Tab and Backtab (Shift+Tab) are told
// apart from the rest, which all end the saver; letters and digits keep their names, other symbols are
// Qt::Key_unknown unless named below.
Qt::Key qtKeyOf(xkb_keysym_t symbol);

// The Qt modifiers held in the keyboard's state.
Qt::KeyboardModifiers qtModifiersOf(xkb_state* state);

} // namespace platform::wayland
