/*
 * Checks the prompt that offers to report the crash of the previous run: when it appears, what
 * text it shows for a saved log reference, and what its buttons lead to. ShowAfterCrashedRun reads
 * the crash flag and the reference from the preferences, clears both and then makes a prompt,
 * which ConfigureControls fills. The other tests skip the preferences and hand a reference, or
 * null, straight to ConfigureControls. The text shown there is also what the report button passes
 * on.
 */
#include "bugreporter/CrashPromptWindow.h"

#include "bugreporter/BugReporterPane.h"
#include "bugreporter/DebugLogListWindow.h"
#include "bugreporter/InteractiveBugReporterWindow.h"
#include "controls/text/TextAreaUndo.h"
#include "diagnostics/DiagnosticsFixture.h"
#include "support/AccessibleText.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

using namespace TestSupport;

namespace {

// Shown fills a prompt that is never put on screen, because ConfigureControls alone produces the
// text. The prompt lives on the stack and is gone when the text is returned.
class CrashPrompt : public DiagnosticsFixture {
protected:
    // The text a prompt shows for the reference.
    static QString Shown(const FileReference::Ptr& reference)
    {
        CrashPromptWindow prompt;
        prompt.ConfigureControls(reference);
        return prompt.txtCrashLog()->Text();
    }
    FileReference::Ptr ReferenceTo(const QString& path) { return FileReference::Create(QFileInfo(path)); }
};

TEST_F(CrashPrompt, TheFlagAndReferenceAreClearedBeforeThePromptFillsItself)
{
    const QString log = WriteFile(QStringLiteral("home/CrashReport.txt"), "the crash\n");
    CorePreferences::SetPrefsValue(PreferenceKeys::LastCrashReport, ReferenceTo(log));
    CorePreferences::SetPrefsValue(PreferenceKeys::GlobalCrashedLastRun, true);
    // Each setter synchronises at once: record whether a prompt existed then.
    QList<bool> promptExisted;
    // The hook runs during the preference writes and looks for a prompt among the top-level
    // widgets. If the prompt were made before the clearing, a true would be recorded here.
    Domain().SetSynchronizeHook([&](const QString&) {
        bool found = false;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            found = found || qobject_cast<CrashPromptWindow*>(widget);
        }
        promptExisted.append(found);
        return true;
    });
    CrashPromptWindow* prompt = CrashPromptWindow::ShowAfterCrashedRun();
    // Removed before the checks, since the hook refers to a local list that must not be used after
    // an assertion has left the test.
    Domain().SetSynchronizeHook({});
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::GlobalCrashedLastRun));
    EXPECT_TRUE(CorePreferences::GetPrefsBinaryValue(PreferenceKeys::LastCrashReport).isEmpty());
    // Without a recorded write the next check would pass on an empty list and prove nothing.
    ASSERT_FALSE(promptExisted.isEmpty());
    EXPECT_FALSE(promptExisted.contains(true)) << "both were cleared before the prompt was made and filled";
    EXPECT_EQ(prompt->txtCrashLog()->Text(), QStringLiteral("the crash\n"));
    EXPECT_EQ(prompt->windowTitle(), QStringLiteral("Report Crash"));
    EXPECT_EQ(AccessibleName(prompt->txtCrashLog()), QStringLiteral("Crash log"));
    EXPECT_EQ(prompt->lblBigInfo()->text(),
              QStringLiteral("Vantrel reported a crash last time it was run. Would you like to report this crash?"));
    // Clearing the reference must not delete the log, as the file belongs to the user.
    EXPECT_TRUE(QFileInfo::exists(log));

    // The flag was cleared by the first call, so the second finds no crash to report and returns
    // null.
    EXPECT_EQ(CrashPromptWindow::ShowAfterCrashedRun(), nullptr) << "one crash, one prompt";
}

TEST_F(CrashPrompt, EveryProblemWithTheLogEndsInASentence)
{
    // Spaces, tabs and line ends alone count as empty, although the file has a size above zero.
    const QString blank = WriteFile(QStringLiteral("home/blank.txt"), " \n\t\n");
    // A reference by path alone still names a file that is gone.
    const auto goneReference = std::make_shared<FileReference>();
    goneReference->LocatePath = Path(QStringLiteral("home/gone.txt"));
    QDir().mkpath(Path(QStringLiteral("home/folder")));
    const QString native = [](const QString& p) {
        return QDir::toNativeSeparators(QFileInfo(p).absoluteFilePath());
    }(Path(QStringLiteral("home")));

    EXPECT_EQ(Shown(nullptr), QStringLiteral("No crash log was found from the previous run."));
    // A reference object without a path gets a different sentence from a null reference: something
    // was saved, but it leads nowhere.
    EXPECT_EQ(Shown(std::make_shared<FileReference>()), QStringLiteral("The saved crash log reference is invalid."));
    EXPECT_EQ(Shown(goneReference), QStringLiteral("A previous crash log was recorded, but the file is missing:\n")
                                        + native + QStringLiteral("/gone.txt"));
    EXPECT_EQ(Shown(ReferenceTo(Path(QStringLiteral("home/folder")))),
              QStringLiteral("A previous crash log was recorded, but the saved path points to a folder (not a file):\n")
                  + native + QStringLiteral("/folder"));
    EXPECT_EQ(Shown(ReferenceTo(blank)), QStringLiteral("A previous crash log file exists, but it is empty:\n") + native
                                             + QStringLiteral("/blank.txt"));
}

TEST_F(CrashPrompt, ALongLogShowsItsLastTwoMillionCharacters)
{
    const qsizetype cap = CrashPromptWindow::kMaxShownCharacters;
    // Two-byte characters: the count is of characters, not bytes.
    const QString exact = QString(cap, QChar(0x00E9));
    const QString exactPath = WriteFile(QStringLiteral("home/exact.txt"), exact.toUtf8());
    // At exactly the limit nothing is cut and no heading is added. The file has 4000000 bytes for
    // 2000000 characters, so a limit measured in bytes would have cut it.
    EXPECT_EQ(Shown(ReferenceTo(exactPath)), exact);

    // One character over the limit, with a first character that differs from the rest. If the end
    // were cut instead of the start, the A would still be in the shown text.
    const QString longer = QStringLiteral("A") + QString(cap, QLatin1Char('b'));
    const QString longerPath = WriteFile(QStringLiteral("home/longer.txt"), longer.toUtf8());
    const QString shown = Shown(ReferenceTo(longerPath));
    const QString heading = QStringLiteral("Previous crash log is very large (2000001 chars). Showing the last 2000000 "
                                           "chars.\nFile: ")
                            + QDir::toNativeSeparators(QFileInfo(longerPath).absoluteFilePath())
                            + QStringLiteral("\n\n");
    EXPECT_TRUE(shown.startsWith(heading));
    // The 2000000 characters are counted without the heading, so the shown text as a whole is
    // longer than the limit.
    EXPECT_EQ(shown.mid(heading.size()), QString(cap, QLatin1Char('b')));
}

TEST_F(CrashPrompt, ReportSendsTheShownTextIgnoreAndShowDebugLogOnlyClose)
{
    auto* prompt = new CrashPromptWindow();
    // A null reference gives a known sentence, which can be recognised later in the report.
    prompt->ConfigureControls(nullptr);
    prompt->Show(QString(), true);
    prompt->btnReport()->click();
    // Runs the pending deletions, so that the closed prompt is not counted among the open windows
    // below.
    FlushDeletes();
    // Report opens a contact-support window of its own with the shown text.
    const QList<WindowBase*> reports = WindowBase::WindowsFrontToBack();
    ASSERT_EQ(reports.size(), 1);
    auto* report = qobject_cast<InteractiveBugReporterWindow*>(reports.first());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->myBugReporter()->TheCrashLog, QStringLiteral("No crash log was found from the previous run."));
    // The report window has to go before the second half, whose last loop expects to find none.
    CloseWindows();

    prompt = new CrashPromptWindow();
    prompt->ConfigureControls(nullptr);
    prompt->Show(QString(), true);
    prompt->btnShowDebugLog()->click();
    FlushDeletes();
    EXPECT_NE(DebugLogListWindow::FindOpen(), nullptr);
    EXPECT_TRUE(Opened.isEmpty());
    for (WindowBase* window : WindowBase::WindowsFrontToBack()) {
        EXPECT_EQ(qobject_cast<InteractiveBugReporterWindow*>(window), nullptr);
    }
}

} // namespace
