#pragma once

#include "core/MessageService.h"
#include "core/UserMessage.h"

#include <functional>
#include <memory>

namespace TestSupport {

// A message service whose sentences and questions go to the test's own
// functions; a question without one is answered no.
class RecordedMessages : public MessageService {
public:
    std::function<void(const QString& text)> OnShow;
    std::function<bool(const Question& question)> OnAsk;

    void Show(const QString& text) override
    {
        if (OnShow) {
            OnShow(text);
        }
    }
    bool Ask(const Question& question) override { return OnAsk && OnAsk(question); }
};

// Installs a service that hands each sentence to show.
inline void RecordMessages(std::function<void(const QString& text)> show)
{
    auto service = std::make_shared<RecordedMessages>();
    service->OnShow = std::move(show);
    UserMessage::Install(std::move(service));
}

} // namespace TestSupport
