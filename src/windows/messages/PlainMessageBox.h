#pragma once

#include <QString>

namespace PlainMessageBox {

// Shows the text in a plain modal message box with one OK button and returns
// once the user has dismissed it. The text is shown as plain text. Off the
// main thread nothing is shown.
void Show(const QString& text);

} // namespace PlainMessageBox
