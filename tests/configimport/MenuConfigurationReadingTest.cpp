/*
 * Checks how a menu configuration gets from a file to a document, read by path or chosen in an
 * open panel. The fixture installs simulated dialogs and a simulated file system, and tests swap
 * in another file system where they need one. Panel answers are queued before ChooseImport runs,
 * and a callback hooked to the next panel plays what happens while it is open. The outcome is a
 * document, null with a sentence in LastError, or null without one when the choice was given up.
 */
#include "configimport/MenuConfigurationDocument.h"
#include "configimport/MenuConfigurationTransfer.h"
#include "core/DebugLogTesting.h"
#include "platform/linux/PosixFileSystem.h"
#include "platform/sim/SimFileDialogs.h"
#include "platform/sim/SimFileSystem.h"
#include "programwindows/configimport/MenuConfigurationChooser.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/StatusMenuItemTesting.h"
#include "statusmenu/TrayStatusItem.h"
#include "support/FolderFiles.h"
#include "support/SimServices.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace MenuConfigurationTransfer;
using namespace MenuConfigurationChooser;

// Known to decode, so a refusal of this text comes from the reading around it.
const QByteArray kValid = "{\"format\": \"com.brenvikapps.vantrel.menu-configuration\", \"version\": 2, \"pins\": "
                          "[{\"kind\": \"separator\"}], \"exclusions\": []}";
const QString kReadSize = QStringLiteral("Choose a nonempty configuration no larger than 1 MiB.");

// A stream whose file grows once it has been read.
class GrowingStream : public QBuffer {
public:
    // Gives the true size until something is read and one byte over the limit after that. A check
    // before reading passes, and only a second check afterwards can notice the growth.
    qint64 size() const override { return pos() > 0 ? kMaximumBytes + 1 : QBuffer::size(); }
};

// Only OpenRegularFile does anything; it ignores the path and serves kValid from memory.
class GrowingFileSystem : public Platform::FileSystem {
public:
    bool ReadOwnership(const QString&, Platform::FileOwnership&) override { return false; }
    bool ApplyOwnership(const QString&, const Platform::FileOwnership&, QString&) override { return false; }
    QString PrivateTemporaryFolder(QString&) override { return QString(); }
    std::unique_ptr<QIODevice> OpenRegularFile(const QString&, QString&) override
    {
        auto stream = std::make_unique<GrowingStream>();
        // The data goes in first because QBuffer ignores setData once it is open.
        stream->setData(kValid);
        stream->open(QIODevice::ReadOnly);
        return stream;
    }
};

class MenuConfigurationReading : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mRoot.isValid());
        DebugLogTesting::Reset();
        Dialogs = &TestSupport::FreshSim<Platform::FileDialogs, Platform::Sim::SimFileDialogs>();
        TestSupport::FreshSim<Platform::FileSystem, Platform::Sim::SimFileSystem>();
    }
    void TearDown() override
    {
        // A test may have registered a status item that lived on its own stack, so the pointer is
        // cleared after it.
        StatusMenuItemTesting::SetStatusItem(nullptr);
        // Replaces the growing or real file system a test left installed.
        TestSupport::FreshSim<Platform::FileSystem, Platform::Sim::SimFileSystem>();
    }

    QString Write(const QString& name, const QByteArray& bytes) { return TestSupport::WriteFileIn(mRoot, name, bytes); }

    Platform::Sim::SimFileDialogs* Dialogs = nullptr;
    QTemporaryDir mRoot;
};

TEST_F(MenuConfigurationReading, AFileIsReadWithinItsSizeLimits)
{
    QByteArray full = kValid;
    // Blanks after the JSON bring it to exactly the limit, so one more byte is refused for size
    // alone.
    full.append(QByteArray(kMaximumBytes - full.size(), ' '));
    struct Case {
        const char* Name;
        QString Path;
        QString Error;
    };
    const QList<Case> cases = {
        {"valid", Write("a.json", kValid), QString()},
        {"exactly 1 MiB", Write("full.json", full), QString()},
        {"one byte more", Write("more.json", full + " "), kReadSize},
        {"empty", Write("empty.json", ""), kReadSize},
        {"a folder", mRoot.path(), QStringLiteral("The selected configuration file is unavailable.")},
        {"gone", mRoot.filePath("gone.json"), QStringLiteral("The selected configuration file is unavailable.")},
        {"not UTF-8", Write("latin.json", "\xE9"), QStringLiteral("The configuration must use valid UTF-8 text.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const DocumentRef document = ReadFile(c.Path);
        EXPECT_EQ(LastError(), c.Error);
        EXPECT_EQ(document != nullptr, c.Error.isEmpty());
    }
    // No path means nothing was chosen: null, but no sentence to show.
    EXPECT_EQ(ReadFile(QString()), nullptr);
    EXPECT_TRUE(LastError().isEmpty());

    TestSupport::FreshSim<Platform::FileSystem, GrowingFileSystem>();
    EXPECT_EQ(ReadFile(Write("grows.json", kValid)), nullptr);
    EXPECT_EQ(LastError(), QStringLiteral("The selected configuration exceeds 1 MiB."));
}

TEST_F(MenuConfigurationReading, APipeChosenInThePanelIsRefusedWithoutWaiting)
{
    // The refusal of a pipe has to come from the real POSIX back end, so it replaces the
    // simulation for this test.
    Platform::ServiceSlot<Platform::FileSystem>::Install(
        std::make_unique<Platform::Linux::PosixFileSystem>(QStringLiteral("vantrel-test")));
    const QString fifo = mRoot.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    Dialogs->QueueOpenAnswer({fifo});
    // No writer ever opens the pipe: a blocking open or read would hang here.
    EXPECT_EQ(ChooseImport(nullptr), nullptr);
    EXPECT_EQ(LastError(),
              QStringLiteral("The configuration file could not be read. Only a regular file can be imported."));
    EXPECT_TRUE(CanChoose(nullptr)) << "the chooser is free again";
    // The real back end reads a regular file as well.
    EXPECT_NE(ReadFile(Write("real.json", kValid)), nullptr);
}

TEST_F(MenuConfigurationReading, OneChooserAtATimeAndNeverOverTheOpenMenu)
{
    const QString file = Write("a.json", kValid);
    // Cancelled: nothing, and no sentence.
    EXPECT_EQ(ChooseImport(nullptr), nullptr);
    EXPECT_TRUE(LastError().isEmpty());
    ASSERT_EQ(Dialogs->OpenRequests().size(), 1);
    const Platform::OpenPanelRequest request = Dialogs->OpenRequests().first();
    EXPECT_EQ(request.Title, QStringLiteral("Import Menu Configuration"));
    EXPECT_EQ(request.ButtonCaption, QStringLiteral("Import"));
    EXPECT_TRUE(request.ChooseFiles && !request.ChooseFolders && !request.MultipleSelection);
    EXPECT_TRUE(request.AllowedExtensions.isEmpty());

    // A second chooser while the first is open.
    DocumentRef nested;
    // Copied inside the callback, because the outer call goes on to succeed and clears the
    // sentence.
    QString nestedError;
    // Runs while the outer panel is still open. The nested call must be turned away without using
    // up the one queued answer, which the outer call needs to get its document.
    Dialogs->WhileNextOpenPanel([&] {
        nested = ChooseImport(nullptr);
        nestedError = LastError();
    });
    Dialogs->QueueOpenAnswer({file});
    EXPECT_NE(ChooseImport(nullptr), nullptr);
    EXPECT_EQ(nested, nullptr);
    EXPECT_EQ(nestedError, QStringLiteral("Another configuration chooser is already open."));
    EXPECT_TRUE(CanChoose(nullptr)) << "the chooser is free again";

    // The owner window closed while the panel was open: the file is not read.
    auto owner = std::make_unique<QWidget>();
    owner->show();
    // The queued answer still names a readable file, so null can only come from the closed owner.
    // It counts as a cancel, without a sentence.
    Dialogs->WhileNextOpenPanel([&] { owner->close(); });
    Dialogs->QueueOpenAnswer({file});
    EXPECT_EQ(ChooseImport(owner.get()), nullptr);
    EXPECT_TRUE(LastError().isEmpty());

    // The status menu is open: no panel at all.
    TrayStatusItem item;
    StatusMenuItemTesting::SetStatusItem(&item);
    item.SetTrackingForTesting(true);
    // Requests from the earlier steps are still recorded, so the count is compared with its value
    // before the call, not with zero.
    const qsizetype panels = Dialogs->OpenRequests().size();
    EXPECT_EQ(ChooseImport(nullptr), nullptr);
    EXPECT_EQ(LastError(), QStringLiteral("Close the application menu before choosing a configuration file."));
    EXPECT_EQ(Dialogs->OpenRequests().size(), panels);
}

} // namespace
