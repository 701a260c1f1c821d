/*
 * Checks folder access and opening by default application against the real file system. The
 * fixture builds a small tree in a temporary folder, and its tests open folders by path, step to
 * children by name, list them and compare identities. The opener test spans two processes: the
 * parent writes private XDG folders whose default application is a recording script, then runs
 * this program again with only the child test. The document path goes down in an environment
 * variable and comes back in the file the script writes.
 */
#include "platform/linux/PosixFolderAccess.h"
#include "platform/linux/GioFileOpener.h"
#include "support/EventLoop.h"
#include "support/PreferenceFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using Platform::Linux::PosixFolderAccess;

class PosixFolderAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // tree.
        ASSERT_TRUE(mTemp.isValid());
        QDir(mTemp.path()).mkpath(QStringLiteral("a/b"));
        QFile file(mTemp.path() + QStringLiteral("/a/b/f"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir mTemp;
    PosixFolderAccess mAccess;
};

TEST_F(PosixFolderAccessTest, ChildrenAreReachedThroughTheHeldFolderNeverThroughALink)
{
    const auto a = mAccess.OpenPath(mTemp.path() + QStringLiteral("/a"));
    ASSERT_TRUE(a);
    // Swapping the path for a link after it was opened changes nothing for
    // what is reached through the open folder.
    QDir(mTemp.path()).rename(QStringLiteral("a"), QStringLiteral("real"));
    // The decoy has a b of its own but no f, so a lookup that followed the new link would still
    // open b and fail only at f.
    QDir(mTemp.path()).mkpath(QStringLiteral("decoy/b"));
    QFile::link(mTemp.path() + QStringLiteral("/decoy"), mTemp.path() + QStringLiteral("/a"));
    const auto b = mAccess.OpenChild(*a, QStringLiteral("b"));
    ASSERT_TRUE(b);
    EXPECT_TRUE(mAccess.OpenChild(*b, QStringLiteral("f")));

    const auto link = mAccess.OpenPath(mTemp.path() + QStringLiteral("/a"));
    ASSERT_TRUE(link);
    // The path now names the link, and opening it yields the link itself, not the decoy folder
    // behind it.
    EXPECT_EQ(link->Kind(), QStringLiteral("symlink"));
    EXPECT_FALSE(mAccess.OpenChild(*link, QStringLiteral("b")));
    EXPECT_FALSE(mAccess.List(*link));
    // A child is one plain name: ".." would climb out of the folder, and "b/f" is refused although
    // stepping to b and then f succeeds.
    EXPECT_FALSE(mAccess.OpenChild(*a, QStringLiteral("..")));
    EXPECT_FALSE(mAccess.OpenChild(*a, QStringLiteral("b/f")));
}

TEST_F(PosixFolderAccessTest, IdentityTellsAReplacedFileApart)
{
    const QString path = mTemp.path() + QStringLiteral("/a/b/f");
    const QString before = mAccess.OpenPath(path)->Identity();
    EXPECT_FALSE(before.isEmpty());
    // Two openings of an untouched file must agree, or the difference found after the replacement
    // would prove nothing.
    EXPECT_EQ(mAccess.OpenPath(path)->Identity(), before);
    // Held open, the old file keeps its inode, so the new one cannot be given
    // the same number within the same tick of the file times.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile(path).open(QIODevice::WriteOnly));
    EXPECT_NE(mAccess.OpenPath(path)->Identity(), before);
}

TEST_F(PosixFolderAccessTest, ListingGivesEveryNameOnce)
{
    for (int i = 0; i < 50; ++i) {
        QFile(mTemp.path() + QStringLiteral("/a/b/n%1").arg(i)).open(QIODevice::WriteOnly);
    }
    const auto b = mAccess.OpenPath(mTemp.path() + QStringLiteral("/a/b"));
    ASSERT_TRUE(mAccess.IsReadable(*b));
    auto listing = mAccess.List(*b);
    ASSERT_TRUE(listing);
    QStringList names;
    QString name;
    while (listing->Next(name)) {
        names.append(name);
    }
    // The loop's n0 to n49 and the fixture's f make 51; a repeated name or a dot entry would raise
    // the count.
    EXPECT_EQ(names.size(), 51);
    EXPECT_TRUE(names.contains(QStringLiteral("f")));
    EXPECT_FALSE(names.contains(QStringLiteral(".")));
}

// GIO reads the data and configuration folders once per process, at its first
// look: the opener runs in a fresh process of this program with its own
// folders, whatever ran before it here.
TEST(GioFileOpenerTest, OpensWithTheDefaultApplicationOfTheUsersMimeapps)
{
    QTemporaryDir home;
    const QString top = home.path();
    QDir(top).mkpath(QStringLiteral("data/applications"));
    QDir(top).mkpath(QStringLiteral("config"));
    const QString out = top + QStringLiteral("/opened");
    QFile script(top + QStringLiteral("/recorder"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Each argument gets a line of its own, so a path split at its space would not compare equal.
    // The rename makes the result appear under its final name only once it is complete.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + out.toUtf8() + ".tmp\" && mv \"" + out.toUtf8() + ".tmp\" \""
                 + out.toUtf8() + "\"\n");
    // Closing writes out the buffered text, and Linux refuses to execute a file that is still open
    // for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile entry(top + QStringLiteral("/data/applications/recorder.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + script.fileName().toUtf8() + " %f\n");
    entry.close();
    QFile mimeapps(top + QStringLiteral("/config/mimeapps.list"));
    ASSERT_TRUE(mimeapps.open(QIODevice::WriteOnly));
    mimeapps.write("[Default Applications]\ntext/plain=recorder.desktop\n");
    mimeapps.close();
    const QString document = top + QStringLiteral("/a note.txt");
    QFile text(document);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("hello\n");
    text.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), top + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), top + QStringLiteral("/data:/usr/share"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), top + QStringLiteral("/config"));
    environment.insert(QStringLiteral("VANTREL_OPENER_DOCUMENT"), document);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // The filter matches the child test alone, so the new process does not start this test again.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=GioFileOpenerChild.*")});
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    // A skipped child also exits with 0; the recorded file is what proves the opening.
    ASSERT_EQ(child.exitCode(), 0);
    // The launched script runs on its own and may finish after the child has exited.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return QFile::exists(out); }, 20000));
    QFile recorded(out);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(recorded.readAll()).trimmed(), document);
}

// The fresh process of the test above.
TEST(GioFileOpenerChild, OpensTheDocument)
{
    const QString document = qEnvironmentVariable("VANTREL_OPENER_DOCUMENT");
    if (document.isEmpty()) {
        GTEST_SKIP() << "started by the test above";
    }
    Platform::Linux::GioFileOpener opener;
    ASSERT_TRUE(opener.OpenWithDefault(QUrl::fromLocalFile(document)));
    EXPECT_FALSE(opener.OpenWithDefault(QUrl(QStringLiteral("https://example.invalid/"))));
}

} // namespace
