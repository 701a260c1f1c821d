/*
 * Follows a saved report from disk to the window that asked for it. The first tests call the
 * reader directly and inspect the map it returns, with its failure, cancelled flag, name and text.
 * The last one goes through the import controller, which allows one import at a time and hands the
 * same kind of map to a receiver. Results arrive only while the main thread's event loop runs, so
 * that test has to call Settle before looking at them.
 */
#include "foundation/DeferredCallsTesting.h"
#include "sampling/SampleImportReceiver.h"
#include "sampling/SampleReportImportController.h"
#include "sampling/SampleReportImportControllerTesting.h"
#include "sampling/SampleReportReadThread.h"
#include "support/EventLoop.h"
#include "support/FolderFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Reader = SampleReportReadThread;

// Reads on the calling thread, so the tests need no event loop. The callback is asked at fixed
// points whether to stop; by default it never does.
QVariantMap Read(
    const QString& path, std::function<bool()> cancelled = [] { return false; })
{
    return Reader::ReadReport(path, cancelled);
}

void ExpectFailure(const QVariantMap& result, const QString& failure)
{
    // A failure must come without text, so that a partly read report can never be shown.
    EXPECT_EQ(result.value(QStringLiteral("failure")).toString(), failure);
    EXPECT_TRUE(result.value(QStringLiteral("reportData")).toString().isEmpty());
}

class SampleReportReaderTest : public ::testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& bytes) { return TestSupport::WriteFileIn(mDir, name, bytes); }

    QTemporaryDir mDir;
};

TEST_F(SampleReportReaderTest, FilesAreCheckedForSizeKindAndText)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QString failure;
    };
    const QString tooLarge = QStringLiteral("This report exceeds the 4 MiB import limit.");
    // The row with both faults fixes the order of the checks: UTF-8 is judged before NUL bytes.
    // Its length is passed explicitly because a C string would end at the NUL. Other control
    // characters are accepted.
    const Case cases[] = {
        {"exactly the cap", QByteArray(Reader::kCap, 'a'), {}},
        {"one byte past the cap", QByteArray(Reader::kCap + 1, 'a'), tooLarge},
        {"empty", {}, QStringLiteral("The selected sample report is empty.")},
        {"spaces only", "   ", {}},
        {"invalid UTF-8", "Process: a\xff\n", QStringLiteral("Choose a UTF-8 plain text sample report.")},
        {"invalid UTF-8 and NUL", QByteArray("a\xff\0b", 4),
         QStringLiteral("Choose a UTF-8 plain text sample report.")},
        {"NUL", QByteArray("a\0b", 3),
         QStringLiteral("The selected file contains binary data. Choose a plain text sample report.")},
        {"control characters", "a\tb\x1b\x0c", {}},
        {"non-ASCII", "Größe — ✓", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QVariantMap result = Read(Write(QStringLiteral("report.txt"), c.bytes));
        EXPECT_EQ(result.value(QStringLiteral("failure")).toString(), c.failure);
        EXPECT_FALSE(result.value(QStringLiteral("cancelled")).toBool());
        // The name is filled in even when the content is refused.
        EXPECT_EQ(result.value(QStringLiteral("reportName")).toString(), QStringLiteral("report.txt"));
        if (c.failure.isEmpty()) {
            EXPECT_EQ(result.value(QStringLiteral("reportData")).toString(), QString::fromUtf8(c.bytes));
        } else {
            EXPECT_TRUE(result.value(QStringLiteral("reportData")).toString().isEmpty());
        }
    }
}

TEST_F(SampleReportReaderTest, OnlyARegularFileIsRead)
{
    const QString notPlain = QStringLiteral("Choose a plain text sample report file.");
    ExpectFailure(Read(mDir.path()), notPlain);
    ExpectFailure(Read(mDir.filePath(QStringLiteral("missing.txt"))), notPlain);
    // A FIFO is refused at once instead of blocking the reader forever.
    const QString fifo = mDir.filePath(QStringLiteral("pipe.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QVariantMap result = Read(fifo);
    ExpectFailure(result, notPlain);
    // Here even the name is missing, unlike a regular file refused for its content.
    EXPECT_TRUE(result.value(QStringLiteral("reportName")).toString().isEmpty());
}

TEST_F(SampleReportReaderTest, AFileThatGrowsPastTheCapIsRefused)
{
    // Ten bytes below the cap plus eleven appended makes one byte too many. A size taken before
    // the append would pass, so the reader must also count what it actually reads.
    const QString path = Write(QStringLiteral("growing.txt"), QByteArray(Reader::kCap - 10, 'a'));
    int checks = 0;
    const QVariantMap result = Read(path, [&] {
        if (++checks == 2) { // opened, before the first piece
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::Append));
            file.write(QByteArray(11, 'b'));
        }
        return false;
    });
    ExpectFailure(result, QStringLiteral("This report exceeds the 4 MiB import limit."));
}

TEST_F(SampleReportReaderTest, ANameWithLineBreaksIsShownOnOneLine)
{
    // Each line break character becomes one space, so CR LF leaves two spaces before "c.txt".
    const QVariantMap result = Read(Write(QStringLiteral("a\nb\r\nc.txt"), "text"));
    EXPECT_EQ(result.value(QStringLiteral("reportName")).toString(), QStringLiteral("a b  c.txt"));
}

TEST_F(SampleReportReaderTest, CancellingAtEachPointDropsTheData)
{
    // Two full chunks need three reads, the last of which finds the end of the file. This gives
    // the six checks counted below.
    const QString path = Write(QStringLiteral("report.txt"), QByteArray(Reader::kChunk * 2, 'a'));
    // Checks: 1 before opening, 2..4 before each piece (two pieces and the end),
    // 5 before validation, 6 at the end.
    for (int at = 1; at <= 6; ++at) {
        SCOPED_TRACE(at);
        int checks = 0;
        // Answers yes from the chosen check onwards, so a later check would see the cancellation
        // too.
        const QVariantMap result = Read(path, [&] { return ++checks >= at; });
        EXPECT_TRUE(result.value(QStringLiteral("cancelled")).toBool());
        EXPECT_TRUE(result.value(QStringLiteral("failure")).toString().isEmpty());
        EXPECT_TRUE(result.value(QStringLiteral("reportData")).toString().isEmpty());
        // Only a cancel before opening leaves the name empty; from the second check on it is
        // known.
        EXPECT_EQ(result.value(QStringLiteral("reportName")).toString().isEmpty(), at == 1);
    }
}

// A window stand-in that keeps what it is handed.
class Receiver : public QObject, public SampleImportReceiver {
public:
    void ReceiveImportedReport(quint64 jobID, const QVariantMap& result) override
    {
        // Both lists grow together, so the same index gives a result and its job.
        Jobs.append(jobID);
        Results.append(result);
    }
    QList<quint64> Jobs;
    QList<QVariantMap> Results;
};

class SampleImportControllerTest : public SampleReportReaderTest {
protected:
    // The controller's state outlives a fixture. Resetting before and after each test makes ids
    // start at 1 again and leaves no import behind.
    void SetUp() override { SampleReportImportControllerTesting::Reset(); }
    void TearDown() override { SampleReportImportControllerTesting::Reset(); }

    // Runs the main thread until the reader has been released.
    static bool Settle()
    {
        return TestSupport::WaitUntil([] { return !SampleReportImportController::IsBusy(); }, 10000);
    }
};

TEST_F(SampleImportControllerTest, OneImportAtATimeDeliveredToItsWindow)
{
    namespace C = SampleReportImportController;
    Receiver window;
    // An id of 0 means that nothing was started; LastError then holds the reason.
    EXPECT_EQ(C::Start(&window, QString()), 0u);
    EXPECT_EQ(C::LastError(), QStringLiteral("Choose a sample report to import."));

    const QString path = Write(QStringLiteral("saved.txt"), "Process: a [1]\nCall graph:\n");
    const quint64 first = C::Start(&window, path);
    EXPECT_EQ(first, 1u); // the refusal above used no id
    EXPECT_TRUE(C::IsBusy());
    EXPECT_EQ(C::Start(&window, path), 0u);
    EXPECT_EQ(C::LastError(),
              QStringLiteral("Another sample report is still being read. Try again when it has finished."));
    // Neither id names the running import, so both calls must be ignored; the result below arrives
    // uncancelled.
    C::Cancel(0);
    C::Cancel(first + 1);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(window.Jobs, QList<quint64>{first});
    EXPECT_EQ(window.Results[0].value(QStringLiteral("reportData")).toString(),
              QStringLiteral("Process: a [1]\nCall graph:\n"));
    EXPECT_FALSE(window.Results[0].value(QStringLiteral("cancelled")).toBool());

    // A window closed before the result arrives gets nothing; the reader is still released.
    auto closed = std::make_unique<Receiver>();
    // The id is 2 because the start refused as busy used none.
    EXPECT_EQ(C::Start(closed.get(), path), 2u);
    // Destroyed while its import is still pending, so the controller must notice that the receiver
    // is gone before delivering.
    closed.reset();
    EXPECT_TRUE(Settle());

    // Ids end at 2,147,483,647 and never wrap.
    SampleReportImportControllerTesting::SetNextID(2147483646);
    EXPECT_EQ(C::Start(&window, path), 2147483647u);
    ASSERT_TRUE(Settle());
    // The reader is free again by now, so this refusal comes from the used-up ids and not from a
    // busy controller.
    EXPECT_EQ(C::Start(&window, path), 0u);
    EXPECT_EQ(C::LastError(), QStringLiteral("A new import cannot be started. Reopen Vantrel to continue."));
}

} // namespace
