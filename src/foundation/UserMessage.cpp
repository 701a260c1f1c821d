#include "foundation/UserMessage.h"

namespace {
UserMessage::Presenter gPresenter;
}

namespace UserMessage {

void InstallPresenter(Presenter presenter)
{
    gPresenter = std::move(presenter);
}

void Show(const QString& text)
{
    if (gPresenter) {
        gPresenter(text);
    }
}

} // namespace UserMessage
