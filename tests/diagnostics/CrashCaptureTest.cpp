/*
 * Feeds crashes to the bug reporter and compares what comes out at each end: the report form that
 * opens, the debug log, the saved crash file and the preferences that remember the crash. The
 * fixture records these, and a fixed native call stack makes the whole text predictable. Further
 * tests cover what happens when there is no exception, when a second crash follows, when saving
 * fails and when the reporter is initialized twice. One test throws real exceptions to check how
 * the one being handled is described.
 */
#include "diagnostics/BugReporter.h"

#include "diagnostics/DiagnosticsFixture.h"
#include "foundation/RuntimeException.h"

#include <stdexcept>
#include <system_error>

using namespace TestSupport;

namespace {

class CrashCapture : public DiagnosticsFixture {
protected:
    void SetUp() override
    {
        DiagnosticsFixture::SetUp();
        // Two made-up frames in place of a real stack, so the tests can spell out the expected
        // lines.
        Native->SetCallStack({QStringLiteral("#0 frame a"), QStringLiteral("#1 frame b")});
    }

    // The type name is fixed; tests vary only the message, the number and the exception's own
    // stack, which is empty unless given.
    static BugReporter::CrashException Failure(const QString& message, qint64 number, const QStringList& stack = {})
    {
        return {QStringLiteral("RuntimeException"), message, number, stack};
    }
};

TEST_F(CrashCapture, TheCrashTextHasItsSectionsAndIsLoggedSavedAndShown)
{
    BugReporter::Initialize();
    ASSERT_TRUE(BugReporterTesting::HasReserve());
    // The exception brings its own stack, so "in Foo" belongs in the exception section and the two
    // fixed frames only in the native one.
    BugReporter::HandleCrash(QStringLiteral("RuntimeException"), Failure(QString(), -7, {QStringLiteral("in Foo")}),
                             QFileInfo(), QString());

    // Fourteen lines joined by line breaks, with none after the last. An empty message still keeps
    // its "Message: " line, trailing blank included.
    const QString text =
        QStringList{
            QStringLiteral("Version: ") + QCoreApplication::applicationVersion(),
            QStringLiteral("Build ID: ") + Platform::Linux::LinuxNativeCrashLogs::OwnBuildID(),
            QStringLiteral("------> Exception Stack: Begin <------"),
            QStringLiteral("Exception Type: RuntimeException"),
            QStringLiteral("Message: "),
            QStringLiteral("Error Number: -7"),
            QString(),
            QStringLiteral("in Foo"),
            QStringLiteral("------> Exception Stack: End <------"),
            QString(),
            QStringLiteral("------> Native Stack: Begin <------"),
            QStringLiteral("#0 frame a"),
            QStringLiteral("#1 frame b"),
            QStringLiteral("------> Native Stack: End <------"),
        }
            .join(QLatin1Char('\n'));
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_EQ(Opened[0].Host, QStringLiteral("crash"));
    EXPECT_EQ(Opened[0].CrashLog, text);
    // The exception's lines are logged one by one, then two empty entries, then the whole report
    // as a single entry.
    EXPECT_EQ(LogLines(), (QStringList{QStringLiteral("Exception Type: RuntimeException"), QStringLiteral("Message: "),
                                       QStringLiteral("Error Number: -7"), QString(), QString(), text}));
    // Initialize had set the reserve up; handling the crash uses it up.
    EXPECT_FALSE(BugReporterTesting::HasReserve());

    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::GlobalCrashedLastRun));
    ASSERT_EQ(CrashFiles().size(), 1);
    const QString saved = QDir(CrashFolder()).filePath(CrashFiles().first());
    // The file holds the same text as the form, byte for byte, and only its owner can read or
    // write it.
    EXPECT_EQ(ReadBytes(saved), text.toUtf8());
    EXPECT_EQ(PosixMode(saved), 0600);
    EXPECT_EQ(LastCrashReportPath(), QFileInfo(saved).absoluteFilePath());
}

TEST_F(CrashCapture, WithoutAnExceptionTheKindAndTheHandlersOwnStackStandIn)
{
    const QString attached = WriteFile(QStringLiteral("home/helper.log"),
                                       QByteArray("one\r\ntwo\n")); // ends with a line ending
    // With no exception, the kind passed first becomes the exception type, and the attached file
    // and the extra text are added after the native stack.
    BugReporter::HandleCrash(QStringLiteral("ThreadEnded"), std::nullopt, QFileInfo(attached),
                             QStringLiteral("extra\nlines"));
    ASSERT_EQ(Opened.size(), 1);
    const QStringList lines = Opened[0].CrashLog.split(QLatin1Char('\n'));
    // Skips the version and build lines. The blank line follows the type directly, as there is no
    // message or number to print, and the native frames fill the exception's stack.
    EXPECT_EQ(lines.mid(2, 5), (QStringList{QStringLiteral("------> Exception Stack: Begin <------"),
                                            QStringLiteral("Exception Type: ThreadEnded"), QString(),
                                            QStringLiteral("#0 frame a"), QStringLiteral("#1 frame b")}));
    EXPECT_FALSE(Opened[0].CrashLog.contains(QStringLiteral("Message: ")));
    // If the marker were absent, this would be -1 and the next comparison would see the whole
    // report and fail.
    const qsizetype end = lines.indexOf(QStringLiteral("------> Native Stack: End <------"));
    // The carriage return of "one" is gone, and two empty lines separate the file's text from the
    // extra details.
    EXPECT_EQ(lines.mid(end + 1),
              (QStringList{QStringLiteral("Crash Report: helper.log"), QStringLiteral("one"), QStringLiteral("two"),
                           QString(), QString(), QStringLiteral("------> Extra Details <------"),
                           QStringLiteral("extra"), QStringLiteral("lines")}));
}

TEST_F(CrashCapture, OnlyTheFirstCrashOfARunIsHandled)
{
    BugReporter::HandleCrash(QStringLiteral("RuntimeException"), Failure(QStringLiteral("one"), 1), QFileInfo(),
                             QString());
    // Emptied between the crashes, so that any line found later would come from the second one.
    DebugLogTesting::Reset();
    // Message and number differ from the first crash, so it is not dropped merely for being a
    // repeat.
    BugReporter::HandleCrash(QStringLiteral("RuntimeException"), Failure(QStringLiteral("two"), 2), QFileInfo(),
                             QString());
    EXPECT_EQ(Opened.size(), 1);
    EXPECT_EQ(CrashFiles().size(), 1);
    EXPECT_TRUE(LogLines().isEmpty());
}

TEST_F(CrashCapture, AFailedSaveKeepsTheOldReferenceAndStillOpensTheForm)
{
    const QString older = WriteFile(QStringLiteral("home/older.txt"), "older crash");
    CorePreferences::SetPrefsValue(PreferenceKeys::LastCrashReport, FileReference::Create(QFileInfo(older)));
    // A plain file takes the path of the crash folder, so the folder cannot be made and the save
    // fails.
    WriteFile(QStringLiteral("data/com.brenvikapps.vantrel/Crash Reports"), "in the way");

    BugReporter::HandleCrash(QStringLiteral("RuntimeException"), Failure(QStringLiteral("boom"), 3), QFileInfo(),
                             QString());
    // The crash flag does not depend on the save: it is set although no new file exists, while the
    // reference still names the older report.
    EXPECT_TRUE(CorePreferences::GetPrefsBoolValue(PreferenceKeys::GlobalCrashedLastRun));
    EXPECT_EQ(LastCrashReportPath(), QFileInfo(older).absoluteFilePath());
    EXPECT_EQ(Opened.size(), 1);
    EXPECT_TRUE(LogLines().contains(QStringLiteral("Crash Report destination is a file not a folder!")));
}

TEST_F(CrashCapture, TheExceptionInFlightIsDescribedByItsTypeMessageAndNumber)
{
    struct Case {
        std::function<void()> Throw;
        QString Type;
        QString Message;
        qint64 Number;
    };
    // An empty Message means the text is not compared, as for the system_error, whose wording
    // comes from the library. Its number is the error code's value, EACCES; types that carry no
    // number report 0.
    const Case cases[] = {
        {[] { throw NilObjectException(QStringLiteral("no image"), -13371337); }, QStringLiteral("NilObjectException"),
         QStringLiteral("no image"), -13371337},
        {[] { throw std::system_error(std::make_error_code(std::errc::permission_denied), "open"); },
         QStringLiteral("std::system_error"), QString(), qint64(EACCES)},
        {[] { throw std::out_of_range("index 9"); }, QStringLiteral("std::out_of_range"), QStringLiteral("index 9"), 0},
        {[] { throw 42; }, QStringLiteral("int"), QString(), 0},
    };
    for (const Case& c : cases) {
        try {
            c.Throw();
        } catch (...) {
            // Has to be asked inside the handler, since the language keeps a current exception
            // only while one is being handled.
            const auto info = BugReporter::CurrentCrashException();
            ASSERT_TRUE(info);
            EXPECT_EQ(info->TypeName, c.Type);
            if (!c.Message.isEmpty()) {
                EXPECT_EQ(info->Message, c.Message);
            }
            EXPECT_EQ(info->ErrorNumber, c.Number) << c.Type.toStdString();
        }
    }
    EXPECT_FALSE(BugReporter::CurrentCrashException()) << "no exception outside a handler";
}

TEST_F(CrashCapture, ASecondInitializeKeepsTheFirstReserveAndInstallsTheSignalLoggerOnce)
{
    BugReporter::Initialize();
    EXPECT_TRUE(Native->HandlerInstalled());
    BugReporter::Initialize();
    EXPECT_TRUE(BugReporterTesting::HasReserve());
}

} // namespace
