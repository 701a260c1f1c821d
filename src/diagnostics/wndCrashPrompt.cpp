/*
 * Shows one fixed sentence in a titled window; the constructor sets the title, and
 * ConfigureControls has to be called to add the sentence.
 */
#include "diagnostics/wndCrashPrompt.h"

#include <QLabel>

wndCrashPrompt::wndCrashPrompt(QWidget* parent)
    : WindowBVK(parent)
{
    setWindowTitle(QStringLiteral("Vantrel Quit Unexpectedly"));
    IncludeInWindowMenu = false;
}

void wndCrashPrompt::ConfigureControls()
{
    auto* label = new QLabel(QStringLiteral("Vantrel quit unexpectedly the last time it ran."), this);
    label->setTextFormat(Qt::PlainText);
    label->setMargin(20);
    setCentralWidget(label);
}
