#pragma once

#include <QString>

// What code below the windows needs of a message window: show a sentence,
// ask a question. The application installs the program's message window
// behind it (UserMessage::Install), tests a recorder, so the low layers hold
// no widget code. Main thread only.
class MessageService {
public:
    // A question with an action and a cancel button. Cancel is the default,
    // as the actions asked about end something.
    struct Question {
        QString Message;
        QString Explanation;
        QString Action;
        QString Cancel;
    };

    virtual ~MessageService() = default;

    // Shows the text, its first paragraph as the header, and returns once
    // the user has dismissed it.
    virtual void Show(const QString& text) = 0;
    // True when the user chose the action.
    virtual bool Ask(const Question& question) = 0;
};
