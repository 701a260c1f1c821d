#pragma once

#include "core/MessageService.h"

#include <QString>

#include <memory>

// The one road from any layer to the user: a sentence to read or a question
// to answer, through the message service the application installs. Without
// one nothing is shown and every question is answered no.
namespace UserMessage {

// Puts the service in place of any before and hands that one back; null
// takes it away.
std::shared_ptr<MessageService> Install(std::shared_ptr<MessageService> service);
bool IsInstalled();

// Shows the text and returns once the user has dismissed it. From another
// thread the text is logged and shown once the main thread turns.
void Show(const QString& text);

// Asks and waits for the answer; no on any thread but the main one.
bool Ask(const MessageService::Question& question);

} // namespace UserMessage
