/*
 * Speak appends each request to a list in call order, an interrupting one included, and Spoken
 * hands that list back by value.
 */
#pragma once

#include "platform/Speech.h"

#include <QList>

namespace Platform::Sim {

// Records what would have been spoken.
class SimSpeech final : public Speech {
public:
    struct Utterance {
        QString Text;
        bool Interrupt;
    };

    void Speak(const QString& text, bool interrupt) override { mSpoken.append({text, interrupt}); }

    QList<Utterance> Spoken() const { return mSpoken; }

private:
    QList<Utterance> mSpoken;
};

} // namespace Platform::Sim
