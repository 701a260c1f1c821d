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
// clang-format off
constexpr Entry kTable[] = {
    {0, XK_a}, {1, XK_s}, {2, XK_d}, {3, XK_f}, {4, XK_h}, {5, XK_g}, {6, XK_z}, {7, XK_x},
    {8, XK_c}, {9, XK_v}, {11, XK_b}, {12, XK_q}, {13, XK_w}, {14, XK_e}, {15, XK_r}, {16, XK_y},
    {17, XK_t}, {18, XK_1}, {19, XK_2}, {20, XK_3}, {21, XK_4}, {22, XK_6}, {23, XK_5},
    {24, XK_equal}, {25, XK_9}, {26, XK_7}, {27, XK_minus}, {28, XK_8}, {29, XK_0},
    {30, XK_bracketright}, {31, XK_o}, {32, XK_u}, {33, XK_bracketleft}, {34, XK_i}, {35, XK_p},
    {36, XK_Return}, {37, XK_l}, {38, XK_j}, {39, XK_apostrophe}, {40, XK_k}, {41, XK_semicolon},
    {42, XK_backslash}, {43, XK_comma}, {44, XK_slash}, {45, XK_n}, {46, XK_m}, {47, XK_period},
    {48, XK_Tab}, {48, XK_ISO_Left_Tab}, {49, XK_space}, {50, XK_grave}, {51, XK_BackSpace},
    {53, XK_Escape},
    {64, XK_F17}, {65, XK_KP_Decimal}, {65, XK_KP_Delete}, {67, XK_KP_Multiply}, {69, XK_KP_Add},
    {72, XF86XK_AudioRaiseVolume}, {73, XF86XK_AudioLowerVolume}, {74, XF86XK_AudioMute},
    {75, XK_KP_Divide}, {76, XK_KP_Enter}, {78, XK_KP_Subtract}, {79, XK_F18}, {80, XK_F19},
    {81, XK_KP_Equal}, {82, XK_KP_0}, {82, XK_KP_Insert}, {83, XK_KP_1}, {83, XK_KP_End},
    {84, XK_KP_2}, {84, XK_KP_Down}, {85, XK_KP_3}, {85, XK_KP_Next}, {86, XK_KP_4},
    {86, XK_KP_Left}, {87, XK_KP_5}, {87, XK_KP_Begin}, {88, XK_KP_6}, {88, XK_KP_Right},
    {89, XK_KP_7}, {89, XK_KP_Home}, {90, XK_F20}, {91, XK_KP_8}, {91, XK_KP_Up}, {92, XK_KP_9},
    {92, XK_KP_Prior},
    {96, XK_F5}, {97, XK_F6}, {98, XK_F7}, {99, XK_F3}, {100, XK_F8}, {101, XK_F9}, {103, XK_F11},
    {105, XK_F13}, {105, XK_Print}, {106, XK_F16}, {107, XK_F14}, {107, XK_Scroll_Lock},
    {109, XK_F10}, {111, XK_F12}, {113, XK_F15}, {113, XK_Pause}, {114, XK_Insert},
    {115, XK_Home}, {116, XK_Prior}, {117, XK_Delete}, {118, XK_F4}, {119, XK_End}, {120, XK_F2},
    {121, XK_Next}, {122, XK_F1}, {123, XK_Left}, {124, XK_Right}, {125, XK_Down}, {126, XK_Up},
};
// clang-format on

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
