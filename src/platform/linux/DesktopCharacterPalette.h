#pragma once

#include "platform/CharacterPalette.h"

#include <QStringList>

namespace Platform::Linux {

// Starts the first installed character application among the desktops'
// usual ones, found by its desktop entry.
class DesktopCharacterPalette final : public CharacterPalette {
public:
    bool Open(QString& error) override;

    // The desktop entries tried, in order.
    static QStringList CandidateEntries();
};

} // namespace Platform::Linux
