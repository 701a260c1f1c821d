#include "platform/linux/ProcProcessFacts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

void WriteFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

} // namespace

// A step of the wall clock moves the boot time the kernel reports; the start
// of a process, and so its launch token, must stay what it was.
TEST(ProcProcessFacts, AStartTimeStaysTheSameAfterAStepOfTheWallClock)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("4000")));
    const long ticks = ::sysconf(_SC_CLK_TCK);
    WriteFile(root.filePath(QStringLiteral("4000/stat")), "4000 (tool) S 1 4000 4000 0 -1 0 0 0 0 0 1 1 0 0 20 0 1 0 "
                                                              + QByteArray::number(qint64(ticks) * 50)
                                                              + " 1000 10 0\n");
    WriteFile(root.filePath(QStringLiteral("stat")), "cpu 1 2 3\nbtime 1700000000\n");
    const std::optional<double> first = Platform::Linux::ProcProcessFacts::StartTime(4000, root.path());
    ASSERT_TRUE(first.has_value());
    EXPECT_DOUBLE_EQ(*first, 1700000050.0);

    WriteFile(root.filePath(QStringLiteral("stat")), "cpu 1 2 3\nbtime 1700003600\n");
    const std::optional<double> later = Platform::Linux::ProcProcessFacts::StartTime(4000, root.path());
    ASSERT_TRUE(later.has_value());
    EXPECT_DOUBLE_EQ(*later, *first);
}
