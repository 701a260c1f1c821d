/*
 * Works out what a list of catalog entries may show and do: status words, permitted commands, the
 * context menu with its captions, and the order after a move. ItemMenuCommands gathers flags over
 * the whole selection, asking CanPerformItemAction about quitting and sampling, and
 * ItemMenuCaption turns the resulting words into text. MoveGap and ReorderedIDs work as a pair:
 * the gap from the first is the position the second takes, once -1 has been ruled out. Apart from
 * the questions put to ApplicationDiagnostics, results depend on the arguments.
 */
#include "programwindows/applications/ApplicationsItemRules.h"

#include "catalog/ApplicationCatalogActions.h"
#include "foundation/PlatformWords.h"
#include "platform/ProductIdentity.h"
#include "sampling/ApplicationDiagnostics.h"

namespace ApplicationsItemRules {

namespace {

// The entry's name, else its file's; one line, cut where absurdly long.
QString EntryName(const Platform::BundleInfo& info)
{
    // Simplifying folds line breaks and runs of blanks into single spaces, so a name cannot break
    // up the sentence WhyNotPinned puts it in. A name of blanks alone counts as empty.
    const QString name = info.Name.simplified();
    // The fallback is the last path component with its suffix: "/a/b/foo.desktop" gives
    // "foo.desktop".
    return (name.isEmpty() ? info.Path.section(QLatin1Char('/'), -1).simplified() : name).left(128);
}

bool SameWord(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

bool ItemMayEnd(const ApplicationEntry& entry)
{
    // The desktop's file manager and the program itself are never ended
    // from here.
    return !ApplicationCatalog::IsDesktopShell(entry.BundleIdentifier)
           && entry.BundleIdentifier.compare(ProductIdentity::BundleIdentifier(), Qt::CaseInsensitive) != 0;
}

} // namespace

// Defined by exclusion, so an entry with none of the three flags counts as an application, running
// or not.
bool IsApplication(const ApplicationEntry& entry)
{
    return !entry.IsSeparator && !entry.IsFolder && !entry.IsFile;
}

// The order of the tests is the rule, because flags can be set together: an excluded entry that is
// running reads "Excluded", and one both active and hidden reads "Active". Folders and files leave
// early and can only be available or not.
QString StateText(const ApplicationEntry* entry)
{
    if (!entry) {
        return QString();
    }
    if (entry->IsSeparator) {
        return QStringLiteral("Separator");
    }
    if (entry->IsFolder || entry->IsFile) {
        return entry->IsMissing ? QStringLiteral("Unavailable") : QStringLiteral("Available");
    }
    if (entry->IsExcluded) {
        return QStringLiteral("Excluded");
    }
    if (entry->IsMissing) {
        return QStringLiteral("Missing");
    }
    if (entry->IsActive) {
        return QStringLiteral("Active");
    }
    if (entry->IsHidden) {
        return QStringLiteral("Hidden");
    }
    if (entry->IsRunning) {
        return QStringLiteral("Running");
    }
    return QStringLiteral("Closed");
}

// Knows the commands that depend on an entry's own state. "exclude", "restore", "remove" and the
// move words fall through to false, since ItemMenuCommands decides on those by itself.
bool CanPerformItemAction(const ApplicationEntry* entry, const QString& command)
{
    if (!entry || entry->IsSeparator) {
        return false;
    }
    const bool application = !entry->IsFolder && !entry->IsFile;
    if (SameWord(command, "open") || SameWord(command, "reveal")) {
        return !entry->IsMissing;
    }
    if (SameWord(command, "information")) {
        return application;
    }
    // Hide and show exclude each other for one entry; a selection of several can still offer both.
    if (SameWord(command, "hide")) {
        return entry->IsRunning && !entry->IsHidden && application;
    }
    if (SameWord(command, "show")) {
        return entry->IsRunning && entry->IsHidden && application;
    }
    // The three commands share one condition, which lets ItemMenuCommands ask about "quit" alone
    // and offer all three.
    if (SameWord(command, "quit") || SameWord(command, "forcequit") || SameWord(command, "relaunch")) {
        return entry->IsRunning && application && ItemMayEnd(*entry);
    }
    // The cheap flags come first, so the entry is copied and CanSample asked only for a running
    // application while no sampling is busy.
    if (SameWord(command, "sample")) {
        return entry->IsRunning && application && !ApplicationDiagnostics::IsBusy()
               && ApplicationDiagnostics::CanSample(entry->Copy());
    }
    if (SameWord(command, "copypid")) {
        return entry->IsRunning && application;
    }
    return false;
}

// Without move information neither direction is offered.
QStringList ItemMenuCommands(const ApplicationEntryList& entries, bool excludedView)
{
    return ItemMenuCommands(entries, excludedView, false, false);
}

// Each flag means that at least one entry qualifies, not that all do, so whoever carries out a
// command has to pass over entries it does not fit. For one running, visible, included application
// that may be quit but not sampled or moved, the result is open, reveal, information, -, hide,
// quit, relaunch, forcequit, copypid, -, exclude, -, remove.
QStringList ItemMenuCommands(const ApplicationEntryList& entries, bool excludedView, bool canMoveUp, bool canMoveDown)
{
    if (entries.isEmpty()) {
        return {};
    }
    bool openable = false;
    bool application = false;
    bool excluded = false;
    bool included = false;
    bool running = false;
    bool visible = false;
    bool hidden = false;
    bool quittable = false;
    for (const ApplicationEntryRef& entry : entries) {
        // Null entries and separators add nothing to the flags, yet they still count in
        // entries.size() below. A selection of separators alone is left with the move commands and
        // "remove", or with nothing in the excluded view.
        if (!entry || entry->IsSeparator) {
            continue;
        }
        openable = openable || !entry->IsMissing;
        if (!IsApplication(*entry)) {
            continue;
        }
        application = true;
        excluded = excluded || entry->IsExcluded;
        included = included || !entry->IsExcluded;
        if (!entry->IsRunning) {
            continue;
        }
        running = true;
        visible = visible || !entry->IsHidden;
        hidden = hidden || entry->IsHidden;
        // One quittable entry is enough, so the question is not repeated after the first yes.
        if (!quittable) {
            quittable = CanPerformItemAction(entry.get(), QStringLiteral("quit"));
        }
    }
    // Sampling and copying a process ID concern one process, so they need a selection of exactly
    // one entry.
    const bool single = entries.size() == 1;
    const ApplicationEntry* only = single ? entries.first().get() : nullptr;
    const bool sampleable = only && IsApplication(*only) && only->IsRunning
                            && CanPerformItemAction(only, QStringLiteral("sample"));

    QStringList commands;
    if (openable) {
        commands << QStringLiteral("open") << QStringLiteral("reveal");
    }
    if (application) {
        commands << QStringLiteral("information");
    }
    // A running entry here is also an application, so "information" already stands above this
    // separator and the menu cannot begin with a line.
    if (running) {
        commands << QStringLiteral("-");
        if (visible) {
            commands << QStringLiteral("hide");
        }
        if (hidden) {
            commands << QStringLiteral("show");
        }
        if (quittable) {
            commands << QStringLiteral("quit") << QStringLiteral("relaunch") << QStringLiteral("forcequit");
        }
        if (sampleable) {
            commands << QStringLiteral("sample");
        }
        if (single) {
            commands << QStringLiteral("copypid");
        }
    }
    // Each application is either included or excluded, so a command always follows this separator.
    if (application) {
        commands << QStringLiteral("-");
        if (included) {
            commands << QStringLiteral("exclude");
        }
        if (excluded) {
            commands << QStringLiteral("restore");
        }
    }
    // The excluded view ends here: its rows have no pin to move or remove.
    if (excludedView) {
        return commands;
    }
    if (openable || application) {
        commands << QStringLiteral("-");
    }
    if (canMoveUp) {
        commands << QStringLiteral("moveup");
    }
    if (canMoveDown) {
        commands << QStringLiteral("movedown");
    }
    if (canMoveUp || canMoveDown) {
        commands << QStringLiteral("-");
    }
    commands << QStringLiteral("remove");
    return commands;
}

QString ItemMenuCaption(const QString& command)
{
    // clang-format off
    static const QList<QPair<const char*, const char*>> kCaptions = {
        {"open", "Open"},
        {"reveal", nullptr}, // the desktop's words
        {"information", "Application Info\u2026"},
        {"hide", "Hide"},
        {"show", "Show"},
        {"quit", "Quit"},
        {"relaunch", "Relaunch"},
        {"forcequit", "Force Quit\u2026"},
        {"sample", "Sample Activity\u2026"},
        {"copypid", "Copy Process ID"},
        {"exclude", "Exclude from Menu"},
        {"restore", "Restore to Menu"},
        {"moveup", "Move Up"},
        {"movedown", "Move Down"},
        {"remove", "Remove from Pinned Items"},
    };
    // clang-format on
    for (const auto& caption : kCaptions) {
        // The table's first match wins; a word it lacks, "-" among them, gives an empty caption.
        if (SameWord(command, caption.first)) {
            // The captions contain an ellipsis, which Latin-1 lacks, hence the UTF-8 conversion. A
            // null caption asks PlatformWords for the wording.
            return caption.second ? QString::fromUtf8(caption.second) : PlatformWords::ShowInFileManager();
        }
    }
    return QString();
}

// Splits the rows into moved and remaining, then puts the moved block back at one point. With A B
// C D E, rows 1 and 3 selected and gap 4, two moved rows lie above the gap, so the block goes in
// at 4 - 2 = 2 among A C E, giving A C B D E.
QStringList ReorderedIDs(const QStringList& ids, const QList<bool>& selected, qint64 newPosition, QStringList* moved)
{
    QStringList movedIDs;
    QStringList remaining;
    qint64 above = 0;
    for (qsizetype row = 0; row < ids.size(); ++row) {
        // A selection list shorter than ids leaves the rows past its end unselected.
        if (row < selected.size() && selected.at(row)) {
            movedIDs.append(ids.at(row));
            if (row < newPosition) {
                ++above;
            }
        } else {
            remaining.append(ids.at(row));
        }
    }
    // The gap counts all rows while x counts only the remaining ones, hence the subtraction.
    // Clamping takes in positions beyond either end, so MoveGap's -1 must be caught by the caller:
    // here it would become 0 and send the rows to the top.
    const qint64 x = qMax<qint64>(0, qMin<qint64>(remaining.size(), newPosition - above));
    QStringList order = remaining.mid(0, x);
    order.append(movedIDs);
    order.append(remaining.mid(x));
    if (moved) {
        *moved = movedIDs;
    }
    return order;
}

// With row 1 and row 2 of four selected, up gives gap 0 and down gives gap 4. A scattered
// selection is judged by its outermost row in the direction of the move.
qint64 MoveGap(const QList<bool>& selected, int step)
{
    const qsizetype first = selected.indexOf(true);
    const qsizetype last = selected.lastIndexOf(true);
    if (first < 0 || step == 0) {
        return -1;
    }
    if (step < 0) {
        return first == 0 ? -1 : first - 1;
    }
    // Gap last + 1 is the lower edge of the last selected row itself, so passing the next row
    // takes last + 2.
    return last == selected.size() - 1 ? -1 : last + 2;
}

// The first reason that applies is the only one given, so an entry marked both Hidden and
// NoDisplay is reported as Hidden.
QString WhyNotPinned(const Platform::BundleInfo& info)
{
    const QString name = EntryName(info);
    if (!info.IsBundle) {
        return QStringLiteral("\u201C%1\u201D was not pinned because it is not an application: its desktop entry "
                              "describes a link, a folder or nothing that can be started.")
            .arg(name);
    }
    if (info.Hidden) {
        return QStringLiteral("\u201C%1\u201D was not pinned because its desktop entry is marked Hidden, which "
                              "means the application was removed.")
            .arg(name);
    }
    if (info.NoDisplay) {
        return QStringLiteral("\u201C%1\u201D was not pinned because its desktop entry is marked NoDisplay: it is "
                              "a helper that menus do not list.")
            .arg(name);
    }
    if (info.BackgroundOnly) {
        return QStringLiteral("\u201C%1\u201D was not pinned because its desktop entry shows it only in other "
                              "desktops.")
            .arg(name);
    }
    return QString();
}

QString ExcludedRowKey(const ApplicationEntry& entry)
{
    // A path cannot contain NUL, so the boundary between the parts stays clear: "a" with "bc" and
    // "ab" with "c" give different keys.
    return entry.BundlePath + QChar(0) + entry.BundleIdentifier;
}

} // namespace ApplicationsItemRules
