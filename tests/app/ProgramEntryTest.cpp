/*
 * Checks what start-up registers as file types, and the version facts that the application object,
 * the command line and the bug report give out. The first test works on shared file type state and
 * resets it before and after itself, while the other two read an application object that has to
 * exist already. The expected version texts are written out in full, so a new version number must
 * be entered here as well.
 */
#include "app/ProgramEntry.h"
#include "app/App.h"
#include "app/CoreFileTypes.h"
#include "app/CoreFileTypesTesting.h"
#include "diagnostics/SystemReport.h"

#include <QTextStream>

#include <gtest/gtest.h>

TEST(ProgramEntry, TheFileTypeSetHoldsOnlyAllFiles)
{
    // The set is shared, so it is emptied first; otherwise the null check would depend on which
    // tests ran earlier in the process.
    CoreFileTypesTesting::Reset();
    EXPECT_EQ(CoreFileTypes::EveryFile(), nullptr);
    ProgramEntry::InitFileTypes();
    const auto every = CoreFileTypes::EveryFile();
    ASSERT_NE(every, nullptr);
    EXPECT_EQ(CoreFileTypes::EveryFile(), every) << "the same object on every call";
    EXPECT_EQ(every->Name, QStringLiteral("All Files"));
    EXPECT_EQ(every->Extensions, QStringLiteral(".*"));
    EXPECT_EQ(every->UniformTypeIdentifier, QStringLiteral("public.item"));
    // Shared pointers compare by address, so the list must hold this very object and nothing
    // besides it.
    EXPECT_EQ(CoreFileTypes::pAllFileTypes(), QList<std::shared_ptr<const FileType>>{every});
    CoreFileTypesTesting::Reset();
}

TEST(ProgramEntry, VersionDataAndBuildDate)
{
    const App* app = App::Instance();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->Version(), QStringLiteral("1.0"));
    EXPECT_EQ(app->PackageInfo, QStringLiteral("Vantrel 1.0"));
    EXPECT_EQ(app->StageCode, 3);
    EXPECT_EQ(app->NonReleaseVersion, 0);
    EXPECT_TRUE(app->LongVersion.startsWith(QStringLiteral("1.0, ")));

    const QDateTime first = app->BuildDateTime();
    ASSERT_TRUE(first.isValid());
    // A second read must give the same moment, which a value taken from the clock at each call
    // would not.
    EXPECT_EQ(app->BuildDateTime(), first);
    EXPECT_LE(first, QDateTime::currentDateTime());
}

// The words the program shows of its version, each from the one generated
// header: --version, the report's facts and the application object agree.
TEST(ProgramEntry, VersionWordsOfCommandLineAndReport)
{
    QString printed;
    QString complaints;
    QTextStream out(&printed);
    QTextStream err(&complaints);
    EXPECT_EQ(ProgramEntry::AnswerCommandLine({QStringLiteral("vantrel"), QStringLiteral("--version")}, out, err), 0);
    // The command line prints three parts, 1.0.0, where the report shows two, 1.0.
    EXPECT_EQ(printed, QStringLiteral("Vantrel 1.0.0\n"));
    EXPECT_TRUE(complaints.isEmpty());

    const BugReporter::ReportAppFacts facts = BugReporter::GetReportAppFacts();
    EXPECT_EQ(facts.Description, QStringLiteral("Vantrel 1.0"));
    EXPECT_EQ(facts.VersionText, QStringLiteral("1.0"));
    EXPECT_EQ(facts.Copyright, QStringLiteral("1.0, \u00A9 Brenvik Apps. All rights reserved."));
    EXPECT_EQ(QList<int>({facts.MajorVersion, facts.MinorVersion, facts.BugVersion, facts.NonReleaseVersion}),
              QList<int>({1, 0, 0, 0}));
    const App* app = App::Instance();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(facts.BuildDate, app->BuildDateTime());
    EXPECT_EQ(app->LongVersion, facts.Copyright);
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral("1.0"));
}
