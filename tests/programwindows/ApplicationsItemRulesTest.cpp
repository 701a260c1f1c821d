/*
 * Checks the rules that turn applications entries into a state text, a set of allowed commands, a
 * context menu, a new row order and a reason for refusing a pin. Most tests walk a table: Flags
 * describes an entry, Make builds it, and the rule's answer is compared with the text in the row.
 * The reorder tests need no entries, only row names and one selection flag per row, and feed the
 * gap from MoveGap into ReorderedIDs. The sampling probe and the busy flag are shared state
 * outside the fixture, so a test sets them before it asks and TearDown resets them.
 */
#include "programwindows/applications/ApplicationsItemRules.h"
#include "sampling/ApplicationDiagnosticsTesting.h"

#include <gtest/gtest.h>

namespace {

using namespace ApplicationsItemRules;

// The defaults describe a closed, ordinary application, so a table row names only what differs.
// Designated initializers must follow declaration order, so moving a field here breaks rows that
// set several. No field implies another: a hidden running application needs both Hidden and
// Running set.
struct Flags {
    bool Separator = false;
    bool Folder = false;
    bool File = false;
    bool Missing = false;
    bool Excluded = false;
    bool Active = false;
    bool Hidden = false;
    bool Running = false;
    QString Identifier = QStringLiteral("org.test.notes");
};

ApplicationEntryRef Make(const Flags& flags)
{
    auto entry = std::make_shared<ApplicationEntry>();
    // The entry's own address makes the ID, so entries alive at the same time never share one,
    // even when built from equal flags.
    entry->StableID = QStringLiteral("pin:") + QString::number(reinterpret_cast<quintptr>(entry.get()));
    entry->IsSeparator = flags.Separator;
    entry->IsFolder = flags.Folder;
    entry->IsFile = flags.File;
    entry->IsMissing = flags.Missing;
    entry->IsExcluded = flags.Excluded;
    entry->IsActive = flags.Active;
    entry->IsHidden = flags.Hidden;
    entry->IsRunning = flags.Running;
    // Pinned whatever the flags say, which is why the menus below for the ordinary view end in the
    // Remove command.
    entry->IsPinned = true;
    entry->BundleIdentifier = flags.Identifier;
    // Follows Running alone: an entry marked Active or Hidden but not Running still has process ID
    // 0.
    entry->ProcessID = flags.Running ? 4242 : 0;
    return entry;
}

class ItemRulesTest : public ::testing::Test {
protected:
    // The probe and the busy flag outlive the test object; without the reset they would leak into
    // whichever test runs next, even after a failed one.
    void TearDown() override { ApplicationDiagnosticsTesting::Reset(); }
};

TEST_F(ItemRulesTest, ReorderFollowsTheDropGapOverTheRowsAsTheyStand)
{
    const QStringList rows{"A", "B", "C", "D", "E"};
    struct Case {
        QList<bool> Selected;
        // Gap n lies before row n, counted with the selected rows still in place. For b and gap 4,
        // the unselected rows before the gap are A, C, D, then comes B, then E: ACDBE. Gaps 1 and
        // 2 are the two edges of B itself, so nothing changes. Values out of range are clamped: -7
        // acts as 0 and 99 as 5.
        qint64 Gap;
        QString Order;
    };
    const QList<bool> b{false, true, false, false, false};
    const QList<bool> bd{false, true, false, true, false};
    const QList<bool> all{true, true, true, true, true};
    // clang-format off
    const QList<Case> cases = {
        {b, 4, "ACDBE"}, {b, 0, "BACDE"}, {b, 5, "ACDEB"}, {b, 1, "ABCDE"}, {b, 2, "ABCDE"},
        {bd, 0, "BDACE"}, {bd, 3, "ACBDE"}, {bd, 5, "ACEBD"},
        {all, 0, "ABCDE"}, {all, 3, "ABCDE"},
        {b, -7, "BACDE"}, {b, 99, "ACDEB"},
    };
    // clang-format on
    for (const Case& c : cases) {
        QStringList moved;
        EXPECT_EQ(ReorderedIDs(rows, c.Selected, c.Gap, &moved).join(QString()), c.Order) << "gap " << c.Gap;
        // The moved IDs come back in row order, and are reported even when the order stays the
        // same, as for b with gap 1.
        QStringList expectedMoved;
        for (int i = 0; i < rows.size(); ++i) {
            if (c.Selected.at(i)) {
                expectedMoved.append(rows.at(i));
            }
        }
        EXPECT_EQ(moved, expectedMoved);
    }
}

TEST_F(ItemRulesTest, StateTextTakesTheFirstRuleThatHolds)
{
    // Rows set several flags at once to pin down precedence. Separator beats Missing. Folder and
    // file pins know only Unavailable and Available, so Running and Excluded don't count for them.
    // For applications the order is Excluded, Missing, Active, Hidden, Running, and Closed when
    // nothing holds.
    struct Case {
        Flags Entry;
        const char* Word;
    };
    // clang-format off
    const QList<Case> cases = {
        {{.Separator = true, .Missing = true}, "Separator"},
        {{.Folder = true, .Missing = true, .Running = true}, "Unavailable"},
        {{.File = true, .Excluded = true, .Running = true}, "Available"},
        {{.Missing = true, .Excluded = true, .Active = true}, "Excluded"},
        {{.Missing = true, .Running = true}, "Missing"},
        {{.Active = true, .Hidden = true, .Running = true}, "Active"},
        {{.Hidden = true, .Running = true}, "Hidden"},
        {{.Running = true}, "Running"},
        {{}, "Closed"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(StateText(Make(c.Entry).get()), QString::fromLatin1(c.Word));
    }
    // QString compares null and empty as equal, so this accepts either.
    EXPECT_EQ(StateText(nullptr), QString());
}

TEST_F(ItemRulesTest, CommandsAreAllowedByKindRunningStateAndIdentity)
{
    // Lets sampling through for any entry, so that what the table shows depends on the entry
    // alone.
    ApplicationDiagnosticsTesting::SetSampleProbe([](const ApplicationEntry&) { return true; });
    const Flags running{.Running = true};
    const Flags hidden{.Hidden = true, .Running = true};
    const Flags closed{};
    const Flags missing{.Missing = true};
    // Running on purpose: a folder pin still gets no process commands, because kind counts before
    // running state.
    const Flags folder{.Folder = true, .Running = true};
    const Flags separator{.Separator = true};
    // The program's own identifier in mixed case. It loses quit, forcequit and relaunch, and the
    // menu test gets the same result with the lower-case spelling, so the comparison must ignore
    // case.
    const Flags self{.Running = true, .Identifier = QStringLiteral("COM.BrenvikApps.Vantrel")};
    struct Case {
        Flags Entry;
        const char* Allowed;
    };
    // Each row lists the commands among all of them that the entry allows.
    // clang-format off
    const QList<Case> cases = {
        {running,   "open reveal information hide quit forcequit relaunch sample copypid"},
        {hidden,    "open reveal information show quit forcequit relaunch sample copypid"},
        {closed,    "open reveal information"},
        {missing,   "information"},
        {folder,    "open reveal"},
        {separator, ""},
        {self,      "open reveal information hide sample copypid"},
    };
    // clang-format on
    const QStringList every = QStringLiteral("open reveal information hide show quit forcequit relaunch sample copypid "
                                             "exclude restore remove anything")
                                  .split(QLatin1Char(' '));
    for (const Case& c : cases) {
        const ApplicationEntryRef entry = Make(c.Entry);
        QStringList allowed;
        // The list ends with exclude, restore, remove and an unknown word. No row allows them:
        // this rule refuses them even though the menu offers the first three by rules of its own.
        for (const QString& command : every) {
            // Upper case here, lower case in the table: command names match in either.
            if (CanPerformItemAction(entry.get(), command.toUpper())) {
                allowed.append(command);
            }
        }
        EXPECT_EQ(allowed.join(QLatin1Char(' ')), QString::fromLatin1(c.Allowed));
    }
    EXPECT_FALSE(CanPerformItemAction(nullptr, QStringLiteral("open")));

    // A sample in progress, or a process that cannot be sampled, takes
    // sampling away.
    ApplicationDiagnosticsTesting::SetBusy(true);
    // The probe still says yes, so the refusal comes from the busy flag alone.
    EXPECT_FALSE(CanPerformItemAction(Make(running).get(), QStringLiteral("sample")));
    ApplicationDiagnosticsTesting::SetBusy(false);
    // Busy is cleared first, so that the next refusal can only come from the missing probe.
    ApplicationDiagnosticsTesting::SetSampleProbe(nullptr);
    EXPECT_FALSE(CanPerformItemAction(Make(running).get(), QStringLiteral("sample")));
}

TEST_F(ItemRulesTest, TheContextMenuOffersWhatItsEntriesAllow)
{
    ApplicationDiagnosticsTesting::SetSampleProbe([](const ApplicationEntry&) { return true; });
    const auto menu = [](const QList<Flags>& flags, bool excludedView) {
        ApplicationEntryList entries;
        for (const Flags& f : flags) {
            entries.append(Make(f));
        }
        QStringList captions;
        for (const QString& command : ItemMenuCommands(entries, excludedView)) {
            // The dash marks a divider and is no command, so it is kept as it is instead of being
            // looked up as a caption.
            captions.append(command == QLatin1String("-") ? QStringLiteral("-") : ItemMenuCaption(command));
        }
        return captions.join(QStringLiteral(" | "));
    };
    const Flags running{.Running = true};
    const Flags hidden{.Hidden = true, .Running = true};
    struct Case {
        // A command appears when at least one selected entry fits it: running plus hidden offers
        // both Hide and Show. Sample Activity and Copy Process ID go away for two entries, though
        // each alone would allow them. The excluded view offers Restore for an excluded entry and
        // never Remove.
        QList<Flags> Entries;
        bool ExcludedView;
        const char* Menu;
    };
    // clang-format off
    const QList<Case> cases = {
        {{running}, false, "Open | Show in File Manager | Application Info… | - | Hide | Quit | Relaunch | Force Quit… | "
                           "Sample Activity… | Copy Process ID | - | Exclude from Menu | - | Remove from Pinned Items"},
        {{{.Separator = true}}, false, "Remove from Pinned Items"},
        {{{.Folder = true}}, false, "Open | Show in File Manager | - | Remove from Pinned Items"},
        {{{.Missing = true}}, false, "Application Info… | - | Exclude from Menu | - | Remove from Pinned Items"},
        {{{.Running = true, .Identifier = QStringLiteral("com.brenvikapps.vantrel")}}, false,
         "Open | Show in File Manager | Application Info… | - | Hide | Sample Activity… | Copy Process ID | - | "
         "Exclude from Menu | - | Remove from Pinned Items"},
        {{running, hidden}, false, "Open | Show in File Manager | Application Info… | - | Hide | Show | Quit | "
                                   "Relaunch | Force Quit… | - | Exclude from Menu | - | Remove from Pinned Items"},
        {{{.Excluded = true}, {}}, true, "Open | Show in File Manager | Application Info… | - | Exclude from Menu | "
                                         "Restore to Menu"},
        {{}, false, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The captions hold "…", which is not Latin-1, so the text must be read as UTF-8.
        EXPECT_EQ(menu(c.Entries, c.ExcludedView), QString::fromUtf8(c.Menu));
    }
    // Busy takes away only Sample Activity; Copy Process ID stays. The entry is not excluded, so
    // this view offers no Restore either.
    ApplicationDiagnosticsTesting::SetBusy(true);
    EXPECT_EQ(menu({running}, true), QStringLiteral("Open | Show in File Manager | Application Info… | - | Hide | "
                                                    "Quit | Relaunch | Force Quit… | Copy Process ID | - | "
                                                    "Exclude from Menu"));
}

TEST_F(ItemRulesTest, MoveUpAndDownDropAtTheGapADragToTheNeighbouringRowWould)
{
    // Rows: A, a separator, a folder, a file, E; the gap is counted over the
    // rows as they stand, as ReorderedIDs takes it.
    const QStringList rows{"A", "-", "F", "f", "E"};
    struct Case {
        QList<bool> Selected;
        int Step;
        // -1 means no move. Otherwise a step up gives the first selected row minus 1, and a step
        // down the last selected row plus 2, since plus 1 is that row's own lower edge and would
        // move nothing. Rows 1 and 2 going down give 2 + 2 = 4.
        qint64 Gap;
        QString Order; // empty: nothing moves
    };
    const auto one = [](int row) {
        QList<bool> selected(5, false);
        selected[row] = true;
        return selected;
    };
    // clang-format off
    const QList<Case> cases = {
        {one(0), -1, -1, ""},           // the first row goes no higher
        {one(4), 1, -1, ""},            // the last no lower
        {one(0), 1, 2, "-AFfE"},        // down across the separator
        {one(2), -1, 1, "AF-fE"},       // the folder up across the separator
        {one(1), 1, 3, "AF-fE"},        // the separator itself moves
        {one(3), -1, 2, "A-fFE"},       // the file pin above the folder pin
        {{false, true, true, false, false}, 1, 4, "Af-FE"},   // a block moves whole
        {{false, true, false, true, false}, -1, 0, "-fAFE"},  // apart rows close up as in a drag
        {{false, false, false, true, true}, 1, -1, ""},       // a block at the end stays
        {QList<bool>(5, false), -1, -1, ""},                  // nothing selected
    };
    // clang-format on
    for (const Case& c : cases) {
        const qint64 gap = MoveGap(c.Selected, c.Step);
        EXPECT_EQ(gap, c.Gap) << c.Order.toStdString();
        // A negative gap must stop here: ReorderedIDs would clamp it to 0 and move the selection
        // to the top.
        if (gap >= 0) {
            EXPECT_EQ(ReorderedIDs(rows, c.Selected, gap, nullptr).join(QString()), c.Order);
        }
    }
}

TEST_F(ItemRulesTest, TheContextMenuOffersTheMovesThatCanBeMade)
{
    const ApplicationEntryList folder{Make({.Folder = true})};
    const auto captions = [](const QStringList& commands) {
        QStringList shown;
        for (const QString& command : commands) {
            shown.append(command == QLatin1String("-") ? QStringLiteral("-") : ItemMenuCaption(command));
        }
        return shown.join(QStringLiteral(" | "));
    };
    // The last two arguments allow Move Up and Move Down in that order. The moves form a group of
    // their own before Remove.
    EXPECT_EQ(captions(ItemMenuCommands(folder, false, true, true)),
              QStringLiteral("Open | Show in File Manager | - | Move Up | Move Down | - | Remove from Pinned Items"));
    EXPECT_EQ(captions(ItemMenuCommands(folder, false, false, true)),
              QStringLiteral("Open | Show in File Manager | - | Move Down | - | Remove from Pinned Items"));
    // Left out, both arguments mean no moves, and no empty group or extra divider appears.
    EXPECT_EQ(ItemMenuCommands(folder, false, false, false), ItemMenuCommands(folder, false));
}

TEST_F(ItemRulesTest, ARefusedDesktopEntryIsToldWhyInOneSentence)
{
    const auto entry = [](bool application, bool hidden, bool noDisplay, bool elsewhere) {
        Platform::BundleInfo info;
        info.Path = QStringLiteral("/usr/share/applications/debian-xterm.desktop");
        info.IsBundle = application;
        // Without a name the sentence falls back on the file name from Path, as the first case
        // expects.
        info.Name = application ? QStringLiteral("XTerm") : QString();
        info.Hidden = hidden;
        info.NoDisplay = noDisplay;
        // An entry shown only in other desktops sets this flag but neither Hidden nor NoDisplay,
        // and that combination is what selects its sentence. With both marks set, Hidden is the
        // one reported.
        info.BackgroundOnly = hidden || noDisplay || elsewhere;
        return info;
    };
    struct Case {
        Platform::BundleInfo Info;
        const char* Sentence;
    };
    // clang-format off
    const QList<Case> cases = {
        {entry(false, false, false, false), "“debian-xterm.desktop” was not pinned because it is not an application: "
                                            "its desktop entry describes a link, a folder or nothing that can be started."},
        {entry(true, true, true, false), "“XTerm” was not pinned because its desktop entry is marked Hidden, which "
                                         "means the application was removed."},
        {entry(true, false, true, false), "“XTerm” was not pinned because its desktop entry is marked NoDisplay: it is "
                                          "a helper that menus do not list."},
        {entry(true, false, false, true), "“XTerm” was not pinned because its desktop entry shows it only in other "
                                          "desktops."},
        {entry(true, false, false, false), ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(WhyNotPinned(c.Info), QString::fromUtf8(c.Sentence));
    }
    // A name from outside stays one short line.
    Platform::BundleInfo odd = entry(true, false, true, false);
    // 9 characters plus 300 make a name of 309, longer than the limit below for the whole
    // sentence, so the test passes only if the name is shortened.
    odd.Name = QStringLiteral("Two\nLines") + QString(300, QLatin1Char('x'));
    const QString sentence = WhyNotPinned(odd);
    EXPECT_FALSE(sentence.contains(QLatin1Char('\n')));
    EXPECT_LT(sentence.size(), 260);
}

} // namespace
