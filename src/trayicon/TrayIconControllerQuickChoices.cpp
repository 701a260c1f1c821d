// The ready-made icons of the Preferences gallery, and what is selected.
#include "trayicon/TrayIconController.h"

#include "trayicon/TrayIconControllerState.h"

namespace TrayIconController {

using Detail::S;

namespace {

struct Quick {
    // Zero-terminated UTF-32, because QString::fromUcs4 is called without a length and reads up to
    // the terminator.
    const char32_t* Value;
    const char* Title;
};

// The code points are exact, variation selectors included.
constexpr Quick kQuickChoices[] = {
    {.Value = U"\u2630", .Title = "Menu"},
    {.Value = U"\u2261", .Title = "Compact menu"},
    {.Value = U"\u22EE", .Title = "Vertical dots"},
    {.Value = U"\u22EF", .Title = "More"},
    {.Value = U"\u2388", .Title = "Ctrl key"},
    {.Value = U"\u2387", .Title = "Alt key"},
    {.Value = U"\u2302", .Title = "Home"},
    {.Value = U"\u2726", .Title = "Spark"},
    {.Value = U"\u2727", .Title = "Outline spark"},
    {.Value = U"\u2605", .Title = "Star"},
    {.Value = U"\u2606", .Title = "Outline star"},
    {.Value = U"\u25CF", .Title = "Circle"},
    {.Value = U"\u25CB", .Title = "Outline circle"},
    {.Value = U"\u25C9", .Title = "Target"},
    {.Value = U"\u25C6", .Title = "Diamond"},
    {.Value = U"\u25C7", .Title = "Outline diamond"},
    {.Value = U"\u25A3", .Title = "Window"},
    {.Value = U"\u25A6", .Title = "Grid"},
    {.Value = U"\u25A4", .Title = "List"},
    {.Value = U"\u25B6", .Title = "Play"},
    {.Value = U"\u25B8", .Title = "Arrow"},
    {.Value = U"\u2197", .Title = "Launch"},
    {.Value = U"\u2194", .Title = "Switch"},
    {.Value = U"\u2699\uFE0E", .Title = "Settings"},
    {.Value = U"\U0001F5C2\uFE0F", .Title = "Folders"},
    {.Value = U"\U0001F4C1", .Title = "Folder"},
    {.Value = U"\U0001F4C2", .Title = "Open folder"},
    {.Value = U"\U0001F4BC", .Title = "Workspace"},
    {.Value = U"\U0001F5A5\uFE0F", .Title = "Desktop"},
    {.Value = U"\U0001F4BB", .Title = "Computer"},
    {.Value = U"\U0001FA9F", .Title = "Windows"},
    {.Value = U"\U0001F9ED", .Title = "Navigate"},
    {.Value = U"\U0001F680", .Title = "Launch apps"},
    {.Value = U"\u26A1", .Title = "Quick actions"},
    {.Value = U"\U0001F50E", .Title = "Find"},
    {.Value = U"\U0001F50D", .Title = "Search"},
    {.Value = U"\U0001F3AF", .Title = "Focus"},
    {.Value = U"\U0001F4CC", .Title = "Pinned items"},
    {.Value = U"\U0001F4CD", .Title = "Pin"},
    {.Value = U"\U0001F516", .Title = "Bookmark"},
    {.Value = U"\u2B50", .Title = "Favorites"},
    {.Value = U"\u2728", .Title = "Highlights"},
    {.Value = U"\U0001F4A1", .Title = "Ideas"},
    {.Value = U"\U0001F6E0\uFE0F", .Title = "Tools"},
    {.Value = U"\U0001F9F0", .Title = "Toolbox"},
    {.Value = U"\U0001F39B\uFE0F", .Title = "Controls"},
    {.Value = U"\U0001F514", .Title = "Notifications"},
    {.Value = U"\U0001F7E2", .Title = "Ready"},
    {.Value = U"\U0001F33F", .Title = "Leaf"},
};

// Pictures earlier versions offered in the same places, and their successors.
struct Retired {
    // Must equal the ID that QuickChoices builds from the position in the table: "quick:05" is the
    // fifth entry, whose value is now U+2388.
    const char* ID;
    const char32_t* Old;
    const char32_t* Now;
};
constexpr Retired kRetiredChoices[] = {
    {.ID = "quick:05", .Old = U"\u2318", .Now = U"\u2388"},
    {.ID = "quick:06", .Old = U"\u2325", .Now = U"\u2387"},
};

} // namespace

QString QuickChoiceValue(const QString& id, const QString& value)
{
    for (const Retired& retired : kRetiredChoices) {
        // Both the place and the old picture must match. "quick:05" with U+2318 becomes U+2388,
        // but U+2318 under "quick:06" stays as it is, and so does a value that has already been
        // replaced.
        if (id == QLatin1String(retired.ID) && value == QString::fromUcs4(retired.Old)) {
            return QString::fromUcs4(retired.Now);
        }
    }
    return value;
}

QList<TrayIconChoiceRef> QuickChoices()
{
    // The default comes first, so the table's entry number n sits at index n of the list.
    QList<TrayIconChoiceRef> choices{DefaultChoice()};
    int position = 0;
    for (const Quick& quick : kQuickChoices) {
        // Raised before use, so the IDs start at "quick:01". An entry's place is its ID: inserting
        // or moving one renumbers those behind it, and the IDs in kRetiredChoices would then point
        // at other pictures. Appending at the end leaves the existing IDs alone.
        ++position;
        // All of these have the kind "text", so NativeForChoice decides about colour from the
        // value itself: Settings, with U+FE0E, becomes a one-colour template, while Folders, with
        // U+FE0F, is drawn in colour. Every call builds new objects.
        choices.append(
            std::make_shared<TrayIconChoice>(QStringLiteral("quick:%1").arg(position, 2, 10, QLatin1Char('0')),
                                             QStringLiteral("text"), QString::fromUcs4(quick.Value),
                                             QString::fromUtf8(quick.Title), QString()));
    }
    return choices;
}

QString SelectedKind()
{
    // The record is read on first need, so the Preferences window may ask before anything else has
    // loaded it.
    if (!S().Loaded) {
        Load();
    }
    // No selection is reported as the default kind, not as an empty string.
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
    // Only these kinds hold a value the user could have typed. A symbol's name or a custom
    // picture's Base64 must not turn up as text, so they give an empty string.
    if (kind == QLatin1String("text") || kind == QLatin1String("emoji") || kind == QLatin1String("glyph")) {
        return S().Selected->Value();
    }
    return QString();
}

} // namespace TrayIconController
