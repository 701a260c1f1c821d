#include "platform/linux/xcb/XKeyTable.h"

#include "platform/GlobalHotKeys.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <span>

namespace Platform::Linux::XKeyTable {

namespace {

struct Entry {
    int KeyCode;
    std::uint32_t KeySym;
};

// Several symbols may stand for one key: the keypad sends its digits or its
// movements depending on Num Lock, and the keys a US keyboard lacks (Print,
// Scroll Lock, Pause, Insert) share the codes of the keys in their place on
// the stored keyboard. The first entry of a code is its usual symbol.
constexpr Entry kTable[] = {
    {.KeyCode = 0, .KeySym = XK_a},
    {.KeyCode = 1, .KeySym = XK_s},
    {.KeyCode = 2, .KeySym = XK_d},
    {.KeyCode = 3, .KeySym = XK_f},
    {.KeyCode = 4, .KeySym = XK_h},
    {.KeyCode = 5, .KeySym = XK_g},
    {.KeyCode = 6, .KeySym = XK_z},
    {.KeyCode = 7, .KeySym = XK_x},
    {.KeyCode = 8, .KeySym = XK_c},
    {.KeyCode = 9, .KeySym = XK_v},
    {.KeyCode = 11, .KeySym = XK_b},
    {.KeyCode = 12, .KeySym = XK_q},
    {.KeyCode = 13, .KeySym = XK_w},
    {.KeyCode = 14, .KeySym = XK_e},
    {.KeyCode = 15, .KeySym = XK_r},
    {.KeyCode = 16, .KeySym = XK_y},
    {.KeyCode = 17, .KeySym = XK_t},
    {.KeyCode = 18, .KeySym = XK_1},
    {.KeyCode = 19, .KeySym = XK_2},
    {.KeyCode = 20, .KeySym = XK_3},
    {.KeyCode = 21, .KeySym = XK_4},
    {.KeyCode = 22, .KeySym = XK_6},
    {.KeyCode = 23, .KeySym = XK_5},
    {.KeyCode = 24, .KeySym = XK_equal},
    {.KeyCode = 25, .KeySym = XK_9},
    {.KeyCode = 26, .KeySym = XK_7},
    {.KeyCode = 27, .KeySym = XK_minus},
    {.KeyCode = 28, .KeySym = XK_8},
    {.KeyCode = 29, .KeySym = XK_0},
    {.KeyCode = 30, .KeySym = XK_bracketright},
    {.KeyCode = 31, .KeySym = XK_o},
    {.KeyCode = 32, .KeySym = XK_u},
    {.KeyCode = 33, .KeySym = XK_bracketleft},
    {.KeyCode = 34, .KeySym = XK_i},
    {.KeyCode = 35, .KeySym = XK_p},
    {.KeyCode = 36, .KeySym = XK_Return},
    {.KeyCode = 37, .KeySym = XK_l},
    {.KeyCode = 38, .KeySym = XK_j},
    {.KeyCode = 39, .KeySym = XK_apostrophe},
    {.KeyCode = 40, .KeySym = XK_k},
    {.KeyCode = 41, .KeySym = XK_semicolon},
    {.KeyCode = 42, .KeySym = XK_backslash},
    {.KeyCode = 43, .KeySym = XK_comma},
    {.KeyCode = 44, .KeySym = XK_slash},
    {.KeyCode = 45, .KeySym = XK_n},
    {.KeyCode = 46, .KeySym = XK_m},
    {.KeyCode = 47, .KeySym = XK_period},
    {.KeyCode = 48, .KeySym = XK_Tab},
    {.KeyCode = 48, .KeySym = XK_ISO_Left_Tab},
    {.KeyCode = 49, .KeySym = XK_space},
    {.KeyCode = 50, .KeySym = XK_grave},
    {.KeyCode = 51, .KeySym = XK_BackSpace},
    {.KeyCode = 53, .KeySym = XK_Escape},
    {.KeyCode = 64, .KeySym = XK_F17},
    {.KeyCode = 65, .KeySym = XK_KP_Decimal},
    {.KeyCode = 65, .KeySym = XK_KP_Delete},
    {.KeyCode = 67, .KeySym = XK_KP_Multiply},
    {.KeyCode = 69, .KeySym = XK_KP_Add},
    {.KeyCode = 72, .KeySym = XF86XK_AudioRaiseVolume},
    {.KeyCode = 73, .KeySym = XF86XK_AudioLowerVolume},
    {.KeyCode = 74, .KeySym = XF86XK_AudioMute},
    {.KeyCode = 75, .KeySym = XK_KP_Divide},
    {.KeyCode = 76, .KeySym = XK_KP_Enter},
    {.KeyCode = 78, .KeySym = XK_KP_Subtract},
    {.KeyCode = 79, .KeySym = XK_F18},
    {.KeyCode = 80, .KeySym = XK_F19},
    {.KeyCode = 81, .KeySym = XK_KP_Equal},
    {.KeyCode = 82, .KeySym = XK_KP_0},
    {.KeyCode = 82, .KeySym = XK_KP_Insert},
    {.KeyCode = 83, .KeySym = XK_KP_1},
    {.KeyCode = 83, .KeySym = XK_KP_End},
    {.KeyCode = 84, .KeySym = XK_KP_2},
    {.KeyCode = 84, .KeySym = XK_KP_Down},
    {.KeyCode = 85, .KeySym = XK_KP_3},
    {.KeyCode = 85, .KeySym = XK_KP_Next},
    {.KeyCode = 86, .KeySym = XK_KP_4},
    {.KeyCode = 86, .KeySym = XK_KP_Left},
    {.KeyCode = 87, .KeySym = XK_KP_5},
    {.KeyCode = 87, .KeySym = XK_KP_Begin},
    {.KeyCode = 88, .KeySym = XK_KP_6},
    {.KeyCode = 88, .KeySym = XK_KP_Right},
    {.KeyCode = 89, .KeySym = XK_KP_7},
    {.KeyCode = 89, .KeySym = XK_KP_Home},
    {.KeyCode = 90, .KeySym = XK_F20},
    {.KeyCode = 91, .KeySym = XK_KP_8},
    {.KeyCode = 91, .KeySym = XK_KP_Up},
    {.KeyCode = 92, .KeySym = XK_KP_9},
    {.KeyCode = 92, .KeySym = XK_KP_Prior},
    {.KeyCode = 96, .KeySym = XK_F5},
    {.KeyCode = 97, .KeySym = XK_F6},
    {.KeyCode = 98, .KeySym = XK_F7},
    {.KeyCode = 99, .KeySym = XK_F3},
    {.KeyCode = 100, .KeySym = XK_F8},
    {.KeyCode = 101, .KeySym = XK_F9},
    {.KeyCode = 103, .KeySym = XK_F11},
    {.KeyCode = 105, .KeySym = XK_F13},
    {.KeyCode = 105, .KeySym = XK_Print},
    {.KeyCode = 106, .KeySym = XK_F16},
    {.KeyCode = 107, .KeySym = XK_F14},
    {.KeyCode = 107, .KeySym = XK_Scroll_Lock},
    {.KeyCode = 109, .KeySym = XK_F10},
    {.KeyCode = 111, .KeySym = XK_F12},
    {.KeyCode = 113, .KeySym = XK_F15},
    {.KeyCode = 113, .KeySym = XK_Pause},
    {.KeyCode = 114, .KeySym = XK_Insert},
    {.KeyCode = 115, .KeySym = XK_Home},
    {.KeyCode = 116, .KeySym = XK_Prior},
    {.KeyCode = 117, .KeySym = XK_Delete},
    {.KeyCode = 118, .KeySym = XK_F4},
    {.KeyCode = 119, .KeySym = XK_End},
    {.KeyCode = 120, .KeySym = XK_F2},
    {.KeyCode = 121, .KeySym = XK_Next},
    {.KeyCode = 122, .KeySym = XK_F1},
    {.KeyCode = 123, .KeySym = XK_Left},
    {.KeyCode = 124, .KeySym = XK_Right},
    {.KeyCode = 125, .KeySym = XK_Down},
    {.KeyCode = 126, .KeySym = XK_Up},
};

// Function keys arrive in the key-event character encoding the recorder
// names them by.
constexpr char32_t kFirstFunctionKeyCharacter = 0xF704;

} // namespace

QList<std::uint32_t> KeySymsFor(int keyCode)
{
    QList<std::uint32_t> symbols;
    for (const Entry& entry : std::span(kTable)) {
        if (entry.KeyCode == keyCode) {
            symbols.append(entry.KeySym);
        }
    }
    return symbols;
}

int KeyCodeFor(std::uint32_t keySym)
{
    // Letters may come shifted from a keyboard map that lacks their lower
    // case.
    if (keySym >= XK_A && keySym <= XK_Z) {
        keySym += XK_a - XK_A;
    }
    for (const Entry& entry : std::span(kTable)) {
        if (entry.KeySym == keySym) {
            return entry.KeyCode;
        }
    }
    return -1;
}

QString TextOf(std::uint32_t keySym)
{
    char32_t code = 0;
    if ((keySym >= 0x20 && keySym <= 0x7E) || (keySym >= 0xA0 && keySym <= 0xFF)) {
        code = keySym;
    } else if (keySym >= 0x01000100 && keySym <= 0x0110FFFF) {
        code = keySym - 0x01000000;
    } else if (keySym >= XK_F1 && keySym <= XK_F35) {
        code = kFirstFunctionKeyCharacter + (keySym - XK_F1);
    } else if (keySym >= XK_KP_0 && keySym <= XK_KP_9) {
        code = U'0' + (keySym - XK_KP_0);
    } else {
        // clang-format off
        switch (keySym) {
        case XK_KP_Decimal: code = U'.'; break;
        case XK_KP_Multiply: code = U'*'; break;
        case XK_KP_Add: code = U'+'; break;
        case XK_KP_Subtract: code = U'-'; break;
        case XK_KP_Divide: code = U'/'; break;
        case XK_KP_Equal: code = U'='; break;
        default: return QString();
        }
        // clang-format on
    }
    return QString::fromUcs4(&code, 1);
}

bool IsModifierKey(std::uint32_t keySym)
{
    return (keySym >= XK_Shift_L && keySym <= XK_Hyper_R) || (keySym >= XK_ISO_Lock && keySym <= XK_ISO_Level5_Lock)
           || keySym == XK_Mode_switch || keySym == XK_Num_Lock;
}

int ModifiersOf(Qt::KeyboardModifiers modifiers)
{
    int mask = 0;
    mask |= modifiers.testFlag(Qt::MetaModifier) ? HotKeyModifier::Command : 0;
    mask |= modifiers.testFlag(Qt::ShiftModifier) ? HotKeyModifier::Shift : 0;
    mask |= modifiers.testFlag(Qt::AltModifier) ? HotKeyModifier::Option : 0;
    mask |= modifiers.testFlag(Qt::ControlModifier) ? HotKeyModifier::Control : 0;
    return mask;
}

} // namespace Platform::Linux::XKeyTable
