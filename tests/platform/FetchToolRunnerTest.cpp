/*
 * Covers fetching through a helper program at two levels: the parser that cuts the helper's output
 * stream into records, and the runner that starts the helper, hands it its input and turns those
 * records into web request callbacks. The parser tests feed byte strings directly and need no
 * process. The runner tests write a shell script into a temporary folder and start it in the
 * helper's place. Callbacks are collected as lines of text, and a test waits in the event loop for
 * the "ended" line before it compares them.
 */
#include "platform/linux/FetchToolRunner.h"
#include "platform/linux/FetchToolReplyParser.h"
#include "support/EventLoop.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using Platform::Linux::FetchToolRecord;
using Platform::Linux::FetchToolReplyParser;
using Platform::Linux::FetchToolRunner;

namespace {

// Flattens the records into one string, so a whole list is compared in a single expectation:
// "headers 200 11" becomes "0:200:11::", with the text and bytes parts left empty.
std::string Describe(const QList<FetchToolRecord>& records)
{
    QStringList parts;
    for (const FetchToolRecord& record : records) {
        // Text and Bytes go in through one two-argument arg() call, so a "%5" inside Text would
        // not be taken for the next placeholder.
        parts << QStringLiteral("%1:%2:%3:%4:%5")
                     .arg(int(record.What))
                     .arg(record.First)
                     .arg(record.Second)
                     .arg(record.Text, QString::fromLatin1(record.Bytes));
    }
    return parts.join(QLatin1Char('|')).toStdString();
}

// The records come out the same however the stream is cut.
TEST(FetchToolReplyParser, ReadsTheSameRecordsWhateverTheStreamIsCutInto)
{
    // The first payload "ab\ncd" holds a line break and the next header follows it directly, so
    // only the length of 5 tells where the data stops. The "headers" line after the error must
    // yield nothing, because an error ends the stream.
    const QByteArray stream = "headers 200 11\nrealm Vantrel%20Site\nsent 5 10\ndata 5\nab\ncddata 5\nefghi"
                              "error 4 Took%20too%20long\nheaders 1 1\n";
    FetchToolReplyParser whole;
    const std::string expected = Describe(whole.Feed(stream));
    EXPECT_EQ(expected, "0:200:11::|1:0:0:Vantrel Site:|2:5:10::|3:5:0::ab\ncd|3:5:0::efghi|5:4:0:Took too long:")
        << "nothing after the last record";
    FetchToolReplyParser bytewise;
    QList<FetchToolRecord> records;
    // A single byte completes at most part of a header or payload, so the parser has to keep what
    // it has between calls. The data records must still come out whole, not in pieces.
    for (char byte : stream) {
        records += bytewise.Feed(QByteArray(1, byte));
    }
    EXPECT_EQ(Describe(records), expected);
}

// A stream that is not the helper's ends with one Malformed record.
TEST(FetchToolReplyParser, AStreamThatDoesNotReadEndsAsMalformed)
{
    // 70 KiB without a line break: the parser must give up on a header line that does not end
    // instead of collecting it for good.
    const QByteArray endless(70 * 1024, 'x');
    for (const QByteArray& stream :
         {QByteArray("bogus\n"), QByteArray("data 99999999999\n"), QByteArray("headers two 1\n"), endless}) {
        FetchToolReplyParser parser;
        const QList<FetchToolRecord> records = parser.Feed(stream);
        ASSERT_EQ(records.size(), 1) << stream.left(20).constData();
        EXPECT_EQ(records.first().What, FetchToolRecord::Kind::Malformed) << stream.left(20).constData();
        // "done" would otherwise be a valid line, so an empty answer shows that the parser stays
        // finished after Malformed.
        EXPECT_TRUE(parser.Feed("done\n").isEmpty());
    }
}

// The runner against stand-ins for the helper, written as shell scripts.
class FetchToolRunnerTest : public ::testing::Test {
protected:
    // Writes an executable script and returns its path; the counter gives each script of a test
    // its own name. The file is closed before it is started, since Linux refuses to execute a file
    // that is still open for writing.
    QString Tool(const QByteArray& script)
    {
        const QString path = mFolder.filePath(QStringLiteral("tool%1").arg(++mTools));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + script);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    Platform::WebRequestHandlers Recording()
    {
        Platform::WebRequestHandlers handlers;
        handlers.Headers = [this](int status, qint64 length) {
            mEvents << QStringLiteral("headers %1 %2").arg(status).arg(length);
        };
        handlers.Data = [this](const QByteArray& bytes) {
            mEvents << QStringLiteral("data ") + QString::fromLatin1(bytes);
        };
        handlers.Ended = [this](const Platform::WebRequestEnd& end) {
            mEvents << QStringLiteral("ended %1 %2").arg(int(end.How)).arg(end.Message);
        };
        return handlers;
    }

    // Looks at the last entry alone, so headers and data recorded before the end do not stop the
    // wait.
    bool Ended()
    {
        return TestSupport::WaitUntil([this] { return !mEvents.isEmpty() && mEvents.last().startsWith("ended"); });
    }

    QTemporaryDir mFolder;
    int mTools = 0;
    QStringList mEvents;
};

TEST_F(FetchToolRunnerTest, AHelperThatStopsWithoutAnEndRecordEndsTheRequestAsFailed)
{
    // The script exits after three bytes of data without a closing "done" or "error" line. What
    // did arrive is still delivered before the failure.
    FetchToolRunner runner(Tool("printf 'headers 200 -1\\ndata 3\\nabc'\n"));
    QString failure;
    auto request = runner.Start(Platform::WebRequestSpec{}, Recording(), failure);
    ASSERT_NE(request, nullptr) << failure.toStdString();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(mEvents, QStringList({"headers 200 -1", "data abc", "ended 2 The web request ended without an answer."}));
}

TEST_F(FetchToolRunnerTest, AMissingHelperIsAFailureToStart)
{
    FetchToolRunner runner(mFolder.filePath(QStringLiteral("nothing-here")));
    QString failure;
    EXPECT_EQ(runner.Start(Platform::WebRequestSpec{}, Recording(), failure), nullptr);
    EXPECT_EQ(failure, QStringLiteral("No such file or directory"));
}

// The whole input reaches the helper, even far more than a socket buffer
// holds, with the credentials first and percent-encoded.
TEST_F(FetchToolRunnerTest, TheHelperGetsItsCommandLineAndItsWholeInput)
{
    const QString received = mFolder.filePath(QStringLiteral("received"));
    // The script saves its arguments one per line, then copies its input. cat returns at end of
    // input, so "done" is printed only once the runner has closed its side.
    FetchToolRunner runner(
        Tool("printf '%s\\n' \"$@\" >'" + received.toUtf8() + ".args'\ncat >'" + received.toUtf8() + "'\necho done\n"));
    Platform::WebRequestSpec spec;
    spec.Url = QUrl(QStringLiteral("https://127.0.0.1:8443/a b?x=1"));
    spec.Post = true;
    spec.ContentType = "text/plain";
    spec.Body = QByteArray(3 * 1024 * 1024, 'b');
    spec.HasCredentials = true;
    // Credentials travel one per line, so the line break in the name must become %0A or it would
    // split the name in two. The "ä" becomes its two UTF-8 bytes, %C3%A4.
    spec.User = QStringLiteral("ann\nlee");
    spec.Password = QStringLiteral("pä ss");
    QString failure;
    auto request = runner.Start(spec, Recording(), failure);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(mEvents, QStringList({"ended 0 "}));
    QFile input(received);
    ASSERT_TRUE(input.open(QIODevice::ReadOnly));
    EXPECT_EQ(input.readAll(), "ann%0Alee\np%C3%A4%20ss\n" + spec.Body);
    QFile arguments(received + QStringLiteral(".args"));
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    EXPECT_EQ(arguments.readAll(), "--limit\n1048576\n--deadline\n60\n--post\ntext/plain\n--credentials\n"
                                   "https://127.0.0.1:8443/a%20b?x=1\n");
}

// Ending a request ends its helper, which leaves no process behind.
TEST_F(FetchToolRunnerTest, DestroyingARequestEndsItsHelper)
{
    const QString pidFile = mFolder.filePath(QStringLiteral("pid"));
    // exec replaces the shell with sleep under the same process id, so the number in the file is
    // that of the process that keeps running.
    FetchToolRunner runner(Tool("echo $$ >'" + pidFile.toUtf8() + "'\nexec sleep 30\n"));
    QString failure;
    auto request = runner.Start(Platform::WebRequestSpec{}, Recording(), failure);
    ASSERT_NE(request, nullptr);
    QFile file(pidFile);
    // The shell creates the file empty before echo writes to it, so its existence alone is not
    // enough.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return file.exists() && file.size() > 0; }));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const pid_t pid = file.readAll().trimmed().toInt();
    ASSERT_GT(pid, 0);
    request.reset();
    // Signal 0 only asks whether the process exists. An ended child that nobody has waited for
    // still counts as existing, so this also requires the reset to have reaped it.
    EXPECT_NE(::kill(pid, 0), 0) << "the helper is gone and reaped";
    EXPECT_TRUE(mEvents.isEmpty());
}

} // namespace
