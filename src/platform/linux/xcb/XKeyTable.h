#pragma once

#include <QList>
#include <QString>
#include <Qt>

#include <cstdint>

// The one table between the program's stored key codes (the positions of a
// US keyboard, as GlobalHotKeys numbers them) and X key symbols. The X
// server's keyboard map turns key symbols into the key codes of the
// keyboard at hand.
namespace Platform::Linux::XKeyTable {

// The key symbols that stand for a stored key code, the usual one first;
// empty for a code the table does not hold.
QList<std::uint32_t> KeySymsFor(int keyCode);

// The stored key code of an unshifted key symbol; -1 when there is none.
int KeyCodeFor(std::uint32_t keySym);

// What the key symbol types: Latin-1 and Unicode symbols their character,
// F1 to F35 the characters U+F704 to U+F726, others nothing.
QString TextOf(std::uint32_t keySym);

// Shift, Control, Alt, Super, Caps Lock and their like.
bool IsModifierKey(std::uint32_t keySym);

// Qt's modifier flags as HotKeyModifier bits; the keypad flag is dropped.
int ModifiersOf(Qt::KeyboardModifiers modifiers);

} // namespace Platform::Linux::XKeyTable
