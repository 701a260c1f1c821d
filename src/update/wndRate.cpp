#include "update/wndRate.h"

wndRate::wndRate(QWidget* parent)
    : WindowBVK(parent)
{
    setWindowTitle(QStringLiteral("Rate Vantrel"));
    IncludeInWindowMenu = false;
}
