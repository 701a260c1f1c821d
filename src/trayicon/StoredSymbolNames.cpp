/*
 * Translates the stored key of a symbol into an icon name by walking a constant table. The first
 * row whose key equals the whole stored name gives the answer, and a name without a row comes back
 * unchanged. The result is a name only: finding and drawing a picture for it is left to the
 * caller, and nothing here tells whether a theme carries it.
 */
#include "trayicon/StoredSymbolNames.h"

namespace StoredSymbolNames {

namespace {

// One row of the table. Both texts are read as Latin-1 by IconName, so a new row must keep to
// those characters.
struct Earlier {
    // Must be unique in the table: the walk stops at the first match, so a second row with the
    // same key would not be reached.
    const char* Stored;
    // None of these names is also a Stored key, so translating a name twice gives the same result
    // as translating it once.
    const char* Icon;
};

// Every key an earlier version drew from its own outline; a key it left to
// the icon theme was drawn only by a theme carrying that very name, and is
// still asked for as it stands.
constexpr Earlier kEarlier[] = {
    {.Stored = "plus", .Icon = "list-add"},
    {.Stored = "minus", .Icon = "list-remove"},
    {.Stored = "gear", .Icon = "emblem-system"},
    {.Stored = "pencil", .Icon = "document-edit"},
    {.Stored = "info.circle", .Icon = "dialog-information"},
    {.Stored = "arrow.up.forward.app", .Icon = "document-open"},
    {.Stored = "xmark", .Icon = "window-close"},
    {.Stored = "arrow.uturn.backward", .Icon = "edit-undo"},
    {.Stored = "scissors", .Icon = "edit-cut"},
    {.Stored = "doc.on.doc", .Icon = "edit-copy"},
    {.Stored = "doc.on.clipboard", .Icon = "edit-paste"},
    {.Stored = "trash", .Icon = "edit-delete"},
    {.Stored = "checkmark.circle", .Icon = "emblem-default"},
    {.Stored = "magnifyingglass", .Icon = "edit-find"},
    {.Stored = "chevron.down", .Icon = "go-down"},
    {.Stored = "chevron.up", .Icon = "go-up"},
    {.Stored = "speaker.wave.2", .Icon = "audio-volume-high"},
    {.Stored = "stop", .Icon = "media-playback-stop"},
    {.Stored = "gearshape", .Icon = "preferences-system"},
    {.Stored = "slider.horizontal.3", .Icon = "configure-toolbars"},
    {.Stored = "rectangle", .Icon = "view-restore"},
    {.Stored = "square.grid.2x2", .Icon = "view-grid"},
    {.Stored = "list.bullet.rectangle", .Icon = "view-list-details"},
    {.Stored = "text.alignleft", .Icon = "format-justify-left"},
    {.Stored = "minus.magnifyingglass", .Icon = "zoom-out"},
    {.Stored = "arrow.up.left.and.arrow.down.right", .Icon = "view-fullscreen"},
    {.Stored = "macwindow.on.rectangle", .Icon = "window-duplicate"},
    {.Stored = "questionmark.circle", .Icon = "help-browser"},
    {.Stored = "bubble.left.and.bubble.right", .Icon = "mail-message-new"},
    {.Stored = "bubble.left", .Icon = "user-available"},
    {.Stored = "terminal", .Icon = "utilities-terminal"},
    {.Stored = "doc.text", .Icon = "x-office-document"},
    {.Stored = "arrow.triangle.2.circlepath", .Icon = "system-software-update"},
    {.Stored = "arrow.clockwise", .Icon = "view-refresh"},
    {.Stored = "list.bullet", .Icon = "view-list-text"},
    {.Stored = "eye", .Icon = "view-visible"},
    {.Stored = "eye.slash", .Icon = "view-hidden"},
    {.Stored = "ellipsis.circle", .Icon = "view-more"},
    {.Stored = "power", .Icon = "system-shutdown"},
    {.Stored = "pin", .Icon = "window-pin"},
    {.Stored = "pin.slash", .Icon = "window-unpin"},
    {.Stored = "xmark.octagon", .Icon = "dialog-cancel"},
    {.Stored = "book", .Icon = "help-contents"},
    {.Stored = "hand.wave", .Icon = "help-faq"},
    {.Stored = "envelope", .Icon = "mail-send"},
    {.Stored = "arrow.down.circle", .Icon = "software-update-available"},
    {.Stored = "app", .Icon = "application-x-executable"},
    {.Stored = "doc", .Icon = "text-x-generic"},
    {.Stored = "waveform.path.ecg", .Icon = "office-chart-line"},
    {.Stored = "waveform.path", .Icon = "view-statistics"},
    {.Stored = "chart.xyaxis.line", .Icon = "utilities-system-monitor"},
    {.Stored = "square.and.arrow.down", .Icon = "document-import"},
    {.Stored = "square.and.arrow.up", .Icon = "document-export"},
    {.Stored = "xmark.circle", .Icon = "application-exit"},
    {.Stored = "stop.circle", .Icon = "process-stop"},
    {.Stored = "circle", .Icon = "user-offline"},
    {.Stored = "exclamationmark.triangle", .Icon = "dialog-warning"},
    {.Stored = "paintbrush", .Icon = "preferences-desktop-theme"},
    {.Stored = "keyboard", .Icon = "input-keyboard"},
    {.Stored = "bell", .Icon = "preferences-desktop-notification"},
    {.Stored = "ladybug", .Icon = "tools-report-bug"},
};

} // namespace

// For example, "eye.slash" gives "view-hidden", while "Eye.slash" has no row and is returned as it
// came.
QString IconName(const QString& stored)
{
    for (const Earlier& earlier : kEarlier) {
        // The whole name is compared, not its beginning: "minus.magnifyingglass" must pass over
        // the row for "minus" and reach its own, which gives "zoom-out".
        if (stored == QLatin1String(earlier.Stored)) {
            return QString::fromLatin1(earlier.Icon);
        }
    }
    // Also the way out for names that are icon names already, such as "view-refresh", so callers
    // need not know which sort they hold.
    return stored;
}

} // namespace StoredSymbolNames
