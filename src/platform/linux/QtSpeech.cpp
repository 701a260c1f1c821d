/*
 * Passes text to one engine made on demand, stopping it first on interrupt.
 */
#include "platform/linux/QtSpeech.h"

#include <QTextToSpeech>

namespace Platform::Linux {

QtSpeech::QtSpeech() = default;

// Defined here, where QTextToSpeech is complete, as unique_ptr needs to delete it.
QtSpeech::~QtSpeech() = default;

void QtSpeech::Speak(const QString& text, bool interrupt)
{
    if (!mEngine) {
        mEngine = std::make_unique<QTextToSpeech>();
    }
    if (interrupt) {
        mEngine->stop();
    }
    // A blank asks only for silence.
    if (!text.trimmed().isEmpty()) {
        mEngine->say(text);
    }
}

} // namespace Platform::Linux
