#pragma once

#include "platform/ServiceSlot.h"

#include <QString>

namespace Platform {

// The desktop's picker of emoji and symbols, whose choice is typed into the
// focused text field. Main thread only.
class CharacterPalette {
public:
    virtual ~CharacterPalette() = default;

    // Opens the picker. False with a technical message in error when the
    // desktop has none or it cannot be started.
    virtual bool Open(QString& error) = 0;
};

inline CharacterPalette& Characters()
{
    return ServiceSlot<CharacterPalette>::Get();
}

} // namespace Platform
