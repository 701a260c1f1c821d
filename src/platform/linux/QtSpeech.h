#pragma once

#include "platform/Speech.h"

#include <memory>

class QTextToSpeech;

namespace Platform::Linux {

// Speech through Qt's text-to-speech engines (speech-dispatcher on most
// desktops). The engine starts at the first request.
class QtSpeech final : public Speech {
public:
    QtSpeech();
    ~QtSpeech() override;

    void Speak(const QString& text, bool interrupt) override;

private:
    std::unique_ptr<QTextToSpeech> mEngine;
};

} // namespace Platform::Linux
