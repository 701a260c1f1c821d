#pragma once

#include <QString>

#include <functional>

// How a helper below the windows tells the user something: it hands the text
// to the presenter the application installs (a plain message box with one OK
// button), so the low layers hold no widget code and run in tests without
// windows. Without a presenter nothing is shown.
namespace UserMessage {

using Presenter = std::function<void(const QString& text)>;

void InstallPresenter(Presenter presenter);

// Shows the text as plain text and returns once the user has dismissed it.
void Show(const QString& text);

} // namespace UserMessage
