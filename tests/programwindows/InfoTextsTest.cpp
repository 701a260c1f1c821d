/*
 * Covers the functions that supply an Info window with its words, its label heights and its
 * toolbar state, without opening a window or reading a process. Facts go in as plain values, and
 * what comes back is compared with fixed texts, heights or rows of ones and zeros. The text half
 * turns architecture numbers, presentations and menu flags into words. The action half decides
 * which buttons are on, what a refused one says and which command word a button stands for.
 */
#include "platform/ProcessTable.h"
#include "programwindows/info/ApplicationInfoActions.h"
#include "programwindows/info/ApplicationInfoTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(InfoTexts, ArchitectureWordsOfTheElfMachines)
{
    // The 64-bit mark is added to the ELF machine number, so one value carries both. The last row
    // shows its size: 16777459 less 243 leaves 16777216, well above the machine numbers used here.
    const qint64 wide = Platform::kArchitecture64Bit;
    const struct {
        qint64 architecture;
        const char* text;
    } cases[] = {
        {183 + wide, "ARM (64-bit)"},
        {62 + wide, "x86 (64-bit)"},
        {3, "x86 (32-bit)"},
        {0, "Unavailable"},
        {18, "Other (18)"},
        {62, "Other (62)"},               // the machine with a 32-bit program: another kind
        {243 + wide, "Other (16777459)"}, // RISC-V keeps the number it was read as
    };
    // Zero must read as Unavailable and not as "Other (0)". A number without a name of its own is
    // printed whole, mark included, so an unknown machine can still be told from the text.
    for (const auto& c : cases) {
        EXPECT_EQ(ApplicationInfoTexts::ArchitectureText(c.architecture), QString::fromUtf8(c.text)) << c.architecture;
    }
}

TEST(InfoTexts, FourPresentations)
{
    EXPECT_EQ(ApplicationInfoTexts::TextsFor(ApplicationInfoTexts::Presentation::Running, false, false).State,
              QStringLiteral("Running"));
    // The parts are joined in a fixed order, active before hidden, and a part whose flag is off
    // leaves no stray separator behind.
    EXPECT_EQ(ApplicationInfoTexts::TextsFor(ApplicationInfoTexts::Presentation::Running, true, true).State,
              QStringLiteral("Running \u00B7 Active \u00B7 Hidden"));
    EXPECT_EQ(ApplicationInfoTexts::TextsFor(ApplicationInfoTexts::Presentation::Running, false, true).State,
              QStringLiteral("Running \u00B7 Hidden"));
    // A running application has process details to show, so the title meant for the stopped page
    // stays empty.
    EXPECT_TRUE(ApplicationInfoTexts::TextsFor(ApplicationInfoTexts::Presentation::Running, true, false)
                    .StoppedTitle.isEmpty());

    const struct {
        ApplicationInfoTexts::Presentation presentation;
        const char* state;
        const char* title;
        const char* detail;
    } stopped[] = {
        {ApplicationInfoTexts::Presentation::NotRunning, "Not running", "This application is not running",
         "Open the application to see its current process details."},
        {ApplicationInfoTexts::Presentation::Missing, "Unavailable", "Application unavailable",
         "Locate this application again in your menu organizer."},
        {ApplicationInfoTexts::Presentation::Unavailable, "Information unavailable",
         "Information is temporarily unavailable",
         "The application may be starting or closing. Its details will update automatically."},
    };
    for (const auto& c : stopped) {
        // Both flags are passed as set, yet the expected State has no suffix: Active and Hidden
        // are added for a running application, and stale flags must not leak into these three
        // presentations.
        const ApplicationInfoTexts::PresentationTexts texts = ApplicationInfoTexts::TextsFor(c.presentation, true,
                                                                                             true);
        EXPECT_EQ(texts.State, QLatin1String(c.state));
        EXPECT_EQ(texts.StoppedTitle, QLatin1String(c.title));
        EXPECT_EQ(texts.StoppedDetail, QLatin1String(c.detail));
    }
    // There is one word to give here, so hidden wins over active, where State would list both.
    EXPECT_EQ(ApplicationInfoTexts::ProcessStateText(true, true), QStringLiteral("Hidden"));
    EXPECT_EQ(ApplicationInfoTexts::ProcessStateText(true, false), QStringLiteral("Active"));
    EXPECT_EQ(ApplicationInfoTexts::ProcessStateText(false, false), QStringLiteral("Running"));
}

TEST(InfoTexts, MenuLineLastRuleWins)
{
    const struct {
        bool running, pinned, excluded;
        const char* line;
    } cases[] = {
        {false, false, false, "Not pinned"},
        {true, false, false, "Running-app list"},
        {true, true, false, "Pinned in Vantrel"},
        {false, true, false, "Pinned in Vantrel"},
        {false, true, true, "Excluded from the running-app list"},
        {true, false, true, "Excluded from the running-app list"},
    };
    // Exclusion outranks a pin, and a pin outranks running. With pinned and excluded both set the
    // line is the exclusion, and with running and pinned both set it is the pin.
    for (const auto& c : cases) {
        EXPECT_EQ(ApplicationInfoTexts::MenuLine(c.running, c.pinned, c.excluded), QLatin1String(c.line))
            << c.running << c.pinned << c.excluded;
    }
}

TEST(InfoTexts, FittedHeightsInWholeLines)
{
    // A line is 17 high and the last argument is the cap. With the first argument true a needed
    // height of 80 still gives one line. Otherwise 20 stays at one line, 20.5 goes to two (34),
    // 34.5 to three (51), and 400 stops at the cap of 51 or 34.
    EXPECT_EQ(ApplicationInfoTexts::FittedHeight(true, 80, 51), 17);
    EXPECT_EQ(ApplicationInfoTexts::FittedHeight(false, 20, 51), 17);
    EXPECT_EQ(ApplicationInfoTexts::FittedHeight(false, 20.5, 51), 34);
    EXPECT_EQ(ApplicationInfoTexts::FittedHeight(false, 34, 51), 34);
    EXPECT_EQ(ApplicationInfoTexts::FittedHeight(false, 34.5, 51), 51);
    EXPECT_EQ(ApplicationInfoTexts::FittedHeight(false, 400, 51), 51);
    EXPECT_EQ(ApplicationInfoTexts::FittedHeight(false, 400, 34), 34);
    EXPECT_EQ(ApplicationInfoTexts::OpenedText(std::nullopt), QStringLiteral("Unavailable"));
    EXPECT_FALSE(ApplicationInfoTexts::OpenedText(1700000000.0).isEmpty());
}

TEST(InfoActions, ApplicationViewTable)
{
    // Packs the Enabled flags into one digit per button in the order they are returned, so a
    // single comparison also fixes how many buttons there are.
    const auto enabled = [](const ApplicationInfoActions::ApplicationFacts& facts) {
        QString flags;
        for (const auto& button : ApplicationInfoActions::ApplicationButtons(facts)) {
            flags += button.Enabled ? QLatin1Char('1') : QLatin1Char('0');
        }
        return flags; // Open, Reveal, Hide, Quit, Force Quit, Sample
    };
    // The facts are filled by position. Reordering the fields of ApplicationFacts would change
    // what these rows mean without a compile error, as most of them are plain booleans.
    ApplicationInfoActions::ApplicationFacts running{true, true, true, false, true, false, QString()};
    EXPECT_EQ(enabled(running), QStringLiteral("111111"));

    ApplicationInfoActions::ApplicationFacts fileManager = running;
    fileManager.InstanceIsFileManager = true;
    EXPECT_EQ(enabled(fileManager), QStringLiteral("111001")) << "the file manager is never quit from here";

    // A sample already under way turns off the last button and leaves the other five as they were.
    ApplicationInfoActions::ApplicationFacts sampling = running;
    sampling.SampleRunning = true;
    EXPECT_EQ(enabled(sampling), QStringLiteral("111110"));

    const ApplicationInfoActions::ApplicationFacts stopped{true, false, false, false, false, false, QString()};
    EXPECT_EQ(enabled(stopped), QStringLiteral("110000"));
    // Here the bundle is gone but an instance still runs: Reveal has nothing to show and is off,
    // while Hide, Quit and Force Quit act on the instance and stay on.
    const ApplicationInfoActions::ApplicationFacts missingRunning{false, true, true, false, false, false, QString()};
    EXPECT_EQ(enabled(missingRunning), QStringLiteral("101110")) << "Open activates the instance";
    const ApplicationInfoActions::ApplicationFacts missingStopped{false, false, false, false, false, false, QString()};
    EXPECT_EQ(enabled(missingStopped), QStringLiteral("000000"));

    // The argument is the present hidden state, and the caption names the action that would
    // reverse it.
    EXPECT_EQ(ApplicationInfoActions::VisibilityFor(true).Caption, QStringLiteral("Show"));
    EXPECT_EQ(ApplicationInfoActions::VisibilityFor(true).Symbol, QStringLiteral("view-visible"));
    EXPECT_EQ(ApplicationInfoActions::VisibilityFor(false).Caption, QStringLiteral("Hide"));
    EXPECT_EQ(ApplicationInfoActions::VisibilityFor(false).Symbol, QStringLiteral("view-hidden"));
}

TEST(InfoActions, ProcessViewFollowsTheCatalogueAndCommandWords)
{
    const auto allowOnly = [](const QString& allowed) {
        // The word is captured by value, because the predicate is called after the reference
        // parameter of the outer lambda has gone.
        return [allowed](const QString& word) { return word == allowed; };
    };
    const auto refuseOnly = [](const QString& refused) {
        // An empty string means that nothing is refused; any other text is the reason to show.
        return [refused](const QString& word) { return word == refused ? QStringLiteral("Not here.") : QString(); };
    };
    QStringList enabled;
    QStringList refused;
    for (const auto& button :
         ApplicationInfoActions::ProcessButtons(true, allowOnly(QStringLiteral("copypid")),
                                                refuseOnly(QStringLiteral("forcequit")), true, false)) {
        if (button.Enabled) {
            enabled << button.Identifier;
        }
        if (!button.Refusal.isEmpty()) {
            refused << button.Identifier + QLatin1Char(':') + button.Refusal;
        }
    }
    // The predicate accepts copypid alone, yet btnSample is on as well, so sampling is not decided
    // by that predicate.
    EXPECT_EQ(enabled, QStringList({QStringLiteral("btnCopyPID"), QStringLiteral("btnSample")}));
    EXPECT_EQ(refused, QStringList{QStringLiteral("btnForceQuit:Not here.")});
    // The first argument outranks the rest: without a verified process a predicate that allows
    // everything enables nothing, and the refusal given for quit is not passed on either.
    for (const auto& button : ApplicationInfoActions::ProcessButtons(
             false, [](const QString&) { return true; }, refuseOnly(QStringLiteral("quit")), true, false)) {
        EXPECT_FALSE(button.Enabled) << button.Identifier.toStdString() << ": no verified process";
        EXPECT_TRUE(button.Refusal.isEmpty()) << button.Identifier.toStdString();
    }

    // Identifiers match whatever their case. An empty or unknown one gives an empty command, which
    // leaves the caller nothing to run.
    EXPECT_EQ(ApplicationInfoActions::CommandFor(QStringLiteral("BTNFORCEQUIT")), QStringLiteral("forcequit"));
    EXPECT_EQ(ApplicationInfoActions::CommandFor(QStringLiteral("btnVisibility")), QStringLiteral("visibility"));
    EXPECT_TRUE(ApplicationInfoActions::CommandFor(QString()).isEmpty());
    EXPECT_TRUE(ApplicationInfoActions::CommandFor(QStringLiteral("btnOther")).isEmpty());
}

} // namespace
