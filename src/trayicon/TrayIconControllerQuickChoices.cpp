// The ready-made icons of the Preferences gallery, and what is selected.
#include "trayicon/TrayIconController.h"

#include "trayicon/TrayIconControllerState.h"

namespace TrayIconController {

using Detail::S;

namespace {

struct Quick {
    const char32_t* Value;
    const char* Title;
};

// The code points are exact, variation selectors included.
constexpr Quick kQuickChoices[] = {
    {U"\u2630", "Menu"},
    {U"\u2261", "Compact menu"},
    {U"\u22EE", "Vertical dots"},
    {U"\u22EF", "More"},
    {U"\u2388", "Ctrl key"},
    {U"\u2387", "Alt key"},
    {U"\u2302", "Home"},
    {U"\u2726", "Spark"},
    {U"\u2727", "Outline spark"},
    {U"\u2605", "Star"},
    {U"\u2606", "Outline star"},
    {U"\u25CF", "Circle"},
    {U"\u25CB", "Outline circle"},
    {U"\u25C9", "Target"},
    {U"\u25C6", "Diamond"},
    {U"\u25C7", "Outline diamond"},
    {U"\u25A3", "Window"},
    {U"\u25A6", "Grid"},
    {U"\u25A4", "List"},
    {U"\u25B6", "Play"},
    {U"\u25B8", "Arrow"},
    {U"\u2197", "Launch"},
    {U"\u2194", "Switch"},
    {U"\u2699\uFE0E", "Settings"},
    {U"\U0001F5C2\uFE0F", "Folders"},
    {U"\U0001F4C1", "Folder"},
    {U"\U0001F4C2", "Open folder"},
    {U"\U0001F4BC", "Workspace"},
    {U"\U0001F5A5\uFE0F", "Desktop"},
    {U"\U0001F4BB", "Computer"},
    {U"\U0001FA9F", "Windows"},
    {U"\U0001F9ED", "Navigate"},
    {U"\U0001F680", "Launch apps"},
    {U"\u26A1", "Quick actions"},
    {U"\U0001F50E", "Find"},
    {U"\U0001F50D", "Search"},
    {U"\U0001F3AF", "Focus"},
    {U"\U0001F4CC", "Pinned items"},
    {U"\U0001F4CD", "Pin"},
    {U"\U0001F516", "Bookmark"},
    {U"\u2B50", "Favorites"},
    {U"\u2728", "Highlights"},
    {U"\U0001F4A1", "Ideas"},
    {U"\U0001F6E0\uFE0F", "Tools"},
    {U"\U0001F9F0", "Toolbox"},
    {U"\U0001F39B\uFE0F", "Controls"},
    {U"\U0001F514", "Notifications"},
    {U"\U0001F7E2", "Ready"},
    {U"\U0001F33F", "Leaf"},
};

// Pictures earlier versions offered in the same places, and their successors.
struct Retired {
    const char* ID;
    const char32_t* Old;
    const char32_t* Now;
};
constexpr Retired kRetiredChoices[] = {
    {"quick:05", U"\u2318", U"\u2388"},
    {"quick:06", U"\u2325", U"\u2387"},
};

} // namespace

QString QuickChoiceValue(const QString& id, const QString& value)
{
    for (const Retired& retired : kRetiredChoices) {
        if (id == QLatin1String(retired.ID) && value == QString::fromUcs4(retired.Old)) {
            return QString::fromUcs4(retired.Now);
        }
    }
    return value;
}

QList<TrayIconChoiceRef> QuickChoices()
{
    QList<TrayIconChoiceRef> choices{DefaultChoice()};
    int position = 0;
    for (const Quick& quick : kQuickChoices) {
        ++position;
        choices.append(
            std::make_shared<TrayIconChoice>(QStringLiteral("quick:%1").arg(position, 2, 10, QLatin1Char('0')),
                                             QStringLiteral("text"), QString::fromUcs4(quick.Value),
                                             QString::fromUtf8(quick.Title), QString()));
    }
    return choices;
}

QString SelectedKind()
{
    if (!S().Loaded) {
        Load();
    }
    return S().Selected ? S().Selected->Kind() : QStringLiteral("default");
}

QString SelectedText()
{
    if (!S().Loaded) {
        Load();
    }
    if (!S().Selected) {
        return QString();
    }
    const QString kind = S().Selected->Kind();
    if (kind == QLatin1String("text") || kind == QLatin1String("emoji") || kind == QLatin1String("glyph")) {
        return S().Selected->Value();
    }
    return QString();
}

} // namespace TrayIconController
