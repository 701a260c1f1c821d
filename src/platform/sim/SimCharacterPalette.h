#pragma once

#include "platform/CharacterPalette.h"

#include <optional>

namespace Platform::Sim {

// A character picker that counts its openings and fails while told to.
class SimCharacterPalette final : public CharacterPalette {
public:
    bool Open(QString& error) override
    {
        ++mOpenings;
        if (mFailure) {
            error = *mFailure;
            return false;
        }
        return true;
    }

    void SetFailure(const std::optional<QString>& failure) { mFailure = failure; }
    int Openings() const { return mOpenings; }

private:
    std::optional<QString> mFailure;
    int mOpenings = 0;
};

} // namespace Platform::Sim
