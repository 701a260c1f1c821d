#pragma once

#include "core/MessageService.h"

// The program's message service: a sentence in its modal message window, a
// question in its question dialog with Cancel as the default button.
class MessageBoxService : public MessageService {
public:
    void Show(const QString& text) override;
    bool Ask(const Question& question) override;
};
