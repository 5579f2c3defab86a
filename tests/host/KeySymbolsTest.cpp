#include "platform/host/wayland/KeySymbols.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Context = std::unique_ptr<xkb_context, decltype(&xkb_context_unref)>;
using Keymap = std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)>;
using State = std::unique_ptr<xkb_state, decltype(&xkb_state_unref)>;

// evdev key codes, as the compositor sends them, and xkb's (8 more).
constexpr xkb_keycode_t keyTab = 15 + 8;
constexpr xkb_keycode_t keyA = 30 + 8;
constexpr xkb_keycode_t keyLeftShift = 42 + 8;
constexpr xkb_keycode_t keyLeftAlt = 56 + 8;
constexpr xkb_keycode_t keyLeftCtrl = 29 + 8;

// Keys pressed on a US keyboard, with the modifiers held before them, as
// the saver's key handler gets them: a bare Tab and Shift+Tab are told
// apart from Alt+Tab and from every other key.
TEST(KeySymbols, KeysOnAKeyboardReachTheSaverAsQtKeysWithTheirModifiers)
{
    const Context context(xkb_context_new(XKB_CONTEXT_NO_FLAGS), &xkb_context_unref);
    ASSERT_TRUE(context);
    const xkb_rule_names us{"evdev", "pc105", "us", "", ""};
    const Keymap keymap(xkb_keymap_new_from_names(context.get(), &us, XKB_KEYMAP_COMPILE_NO_FLAGS), &xkb_keymap_unref);
    ASSERT_TRUE(keymap) << "no US keymap (xkb-data)";

    const struct {
        std::vector<xkb_keycode_t> held;
        xkb_keycode_t key;
        Qt::Key qtKey;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {{}, keyTab, Qt::Key_Tab, Qt::NoModifier},
        {{keyLeftShift}, keyTab, Qt::Key_Backtab, Qt::ShiftModifier},
        {{keyLeftAlt}, keyTab, Qt::Key_Tab, Qt::AltModifier},
        {{keyLeftCtrl, keyLeftShift}, keyTab, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
        {{}, keyA, Qt::Key_A, Qt::NoModifier},
        {{keyLeftShift}, keyA, Qt::Key_A, Qt::ShiftModifier},
        {{}, keyLeftAlt, Qt::Key_Alt, Qt::NoModifier},
    };
    for (const auto& c : cases) {
        const State state(xkb_state_new(keymap.get()), &xkb_state_unref);
        for (const xkb_keycode_t held : c.held)
            xkb_state_update_key(state.get(), held, XKB_KEY_DOWN);
        EXPECT_EQ(platform::wayland::qtKeyOf(xkb_state_key_get_one_sym(state.get(), c.key)), c.qtKey) << c.key;
        EXPECT_EQ(platform::wayland::qtModifiersOf(state.get()), c.modifiers) << c.key;
    }
}

TEST(KeySymbols, SymbolsWithoutAQtNameAreUnknownKeys)
{
    EXPECT_EQ(platform::wayland::qtKeyOf(XKB_KEY_XF86AudioMute), Qt::Key_unknown);
    EXPECT_EQ(platform::wayland::qtKeyOf(XKB_KEY_NoSymbol), Qt::Key_unknown);
}

} // namespace
