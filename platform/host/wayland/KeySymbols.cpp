/*
 * Translates xkbcommon's view of a key press into Qt's: a symbol into a key, a keyboard state into
 * modifier flags. Neither function keeps anything between calls.
 */
#include "platform/host/wayland/KeySymbols.h"

#include <array>
#include <utility>

namespace platform::wayland {

namespace {

// Left and right Shift, Control and Alt fold into one Qt key each. The size has to match the
// entries: spare ones would be zero pairs, and symbol 0 (no symbol) would then return key 0
// instead of Qt::Key_unknown.
constexpr std::array<std::pair<xkb_keysym_t, Qt::Key>, 20> namedKeys{{
    {XKB_KEY_Tab, Qt::Key_Tab},           {XKB_KEY_ISO_Left_Tab, Qt::Key_Backtab},
    {XKB_KEY_Return, Qt::Key_Return},     {XKB_KEY_KP_Enter, Qt::Key_Enter},
    {XKB_KEY_Escape, Qt::Key_Escape},     {XKB_KEY_BackSpace, Qt::Key_Backspace},
    {XKB_KEY_Delete, Qt::Key_Delete},     {XKB_KEY_Shift_L, Qt::Key_Shift},
    {XKB_KEY_Shift_R, Qt::Key_Shift},     {XKB_KEY_Control_L, Qt::Key_Control},
    {XKB_KEY_Control_R, Qt::Key_Control}, {XKB_KEY_Alt_L, Qt::Key_Alt},
    {XKB_KEY_Alt_R, Qt::Key_Alt},         {XKB_KEY_Super_L, Qt::Key_Super_L},
    {XKB_KEY_Super_R, Qt::Key_Super_R},   {XKB_KEY_Left, Qt::Key_Left},
    {XKB_KEY_Right, Qt::Key_Right},       {XKB_KEY_Up, Qt::Key_Up},
    {XKB_KEY_Down, Qt::Key_Down},         {XKB_KEY_F1, Qt::Key_F1},
}};

} // namespace

// The table goes first, the ASCII range second. XKB_KEY_q, 0x71, loses 0x20 and becomes 0x51,
// Qt::Key_Q; the digit 7, 0x37, passes unchanged.
Qt::Key qtKeyOf(xkb_keysym_t symbol)
{
    for (const auto& [named, key] : namedKeys) {
        if (named == symbol)
            return key;
    }
    // Qt names Latin-1 keys by their upper-case code.
    if (symbol >= XKB_KEY_space && symbol <= XKB_KEY_asciitilde)
        return static_cast<Qt::Key>(symbol >= XKB_KEY_a && symbol <= XKB_KEY_z ? symbol - (XKB_KEY_a - XKB_KEY_A)
                                                                               : symbol);
    return Qt::Key_unknown;
}

Qt::KeyboardModifiers qtModifiersOf(xkb_state* state)
{
    Qt::KeyboardModifiers modifiers;
    const std::pair<const char*, Qt::KeyboardModifier> names[] = {{XKB_MOD_NAME_SHIFT, Qt::ShiftModifier},
                                                                  {XKB_MOD_NAME_CTRL, Qt::ControlModifier},
                                                                  {XKB_MOD_NAME_ALT, Qt::AltModifier},
                                                                  {XKB_MOD_NAME_LOGO, Qt::MetaModifier}};
    // xkb answers 0 for a modifier that is not held and -1 for a name the keymap lacks, so only a
    // positive answer counts.
    for (const auto& [name, modifier] : names) {
        if (xkb_state_mod_name_is_active(state, name, XKB_STATE_MODS_EFFECTIVE) > 0)
            modifiers |= modifier;
    }
    return modifiers;
}

} // namespace platform::wayland
