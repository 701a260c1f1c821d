/*
 * Sets up the surroundings for tests that touch files. SetUp points the XDG data folder, the
 * simulated home folder and the simulated temporary folder at one private tree, and TearDown puts
 * the environment variable back. Tests name their files relative to that tree and find the texts
 * of user messages in Shown. The service pointers are null until SetUp has run, so a derived
 * fixture must call it before using them.
 */
#pragma once

#include "core/DebugLog.h"
#include "core/DebugLogTesting.h"
#include "core/UserMessage.h"
#include "files/HomeFolder.h"
#include "platform/sim/SimBundleInspector.h"
#include "platform/sim/SimFileBookmarks.h"
#include "platform/sim/SimFileDialogs.h"
#include "platform/sim/SimFileIcons.h"
#include "platform/sim/SimFileReveal.h"
#include "platform/sim/SimFileSystem.h"
#include "support/EventLoop.h"
#include "support/RecordedMessages.h"
#include "support/SimServices.h"
#include "support/SystemFactsFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace TestSupport {

// A private temporary tree with a home folder, a data folder and a temporary
// folder of its own, fresh simulated file services, and plain message boxes
// that are recorded instead of shown.
class FilesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mRoot.isValid());
        QDir root(mRoot.path());
        root.mkpath(QStringLiteral("home"));
        root.mkpath(QStringLiteral("data"));
        root.mkpath(QStringLiteral("tmp"));
        // Read before the variable is overwritten; a null array records that it was not set at
        // all.
        mOldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", Path(QStringLiteral("data")).toLocal8Bit());

        Facts = &FreshSystemFacts();
        Facts->SetHomeFolder(Path(QStringLiteral("home")));
        HomeFolder::ClearHomeFolderCache();

        Dialogs = &FreshSim<Platform::FileDialogs, Platform::Sim::SimFileDialogs>();
        Icons = &FreshSim<Platform::FileIcons, Platform::Sim::SimFileIcons>();
        Reveal = &FreshSim<Platform::FileReveal, Platform::Sim::SimFileReveal>();
        Bookmarks = &FreshSim<Platform::FileBookmarks, Platform::Sim::SimFileBookmarks>();
        Bundles = &FreshSim<Platform::BundleInspector, Platform::Sim::SimBundleInspector>();
        FileSys = &FreshSim<Platform::FileSystem, Platform::Sim::SimFileSystem>();
        FileSys->SetTemporaryFolder(Path(QStringLiteral("tmp")));

        DebugLogTesting::Reset();
        // The callback holds this fixture, so it must not run after the fixture is gone.
        RecordMessages([this](const QString& text) { Shown.append(text); });
    }

    void TearDown() override
    {
        UserMessage::Install(nullptr);
        HomeFolder::ClearHomeFolderCache();
        // A variable that was unset goes back to unset, while one that was set but empty is put
        // back as empty.
        if (mOldDataHome.isNull()) {
            qunsetenv("XDG_DATA_HOME");
        } else {
            qputenv("XDG_DATA_HOME", mOldDataHome);
        }
    }

    // A path inside the private tree.
    QString Path(const QString& relative) const { return QDir(mRoot.path()).filePath(relative); }

    // Missing parent folders are made first, and an existing file is replaced. A failed or short
    // write marks the test as failed without stopping it, and the path is returned all the same.
    QString WriteFile(const QString& relative, const QByteArray& bytes) const
    {
        const QString path = Path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            ADD_FAILURE() << "cannot write " << path.toStdString();
        }
        return path;
    }

    // A file that cannot be opened gives the same result as an empty one, so a test that cares
    // must check for the file itself.
    static QByteArray ReadBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Debug-log lines written since the test began, oldest first.
    static QStringList LogLines()
    {
        // The log hands its lines over newest first, so they are turned round here.
        QStringList lines = DebugLogging::LogLines();
        std::reverse(lines.begin(), lines.end());
        return lines;
    }

    Platform::Sim::SimSystemFacts* Facts = nullptr;
    Platform::Sim::SimFileDialogs* Dialogs = nullptr;
    Platform::Sim::SimFileIcons* Icons = nullptr;
    Platform::Sim::SimFileReveal* Reveal = nullptr;
    Platform::Sim::SimFileBookmarks* Bookmarks = nullptr;
    Platform::Sim::SimBundleInspector* Bundles = nullptr;
    Platform::Sim::SimFileSystem* FileSys = nullptr;
    QStringList Shown; // texts of the messages for the user

private:
    QTemporaryDir mRoot;
    QByteArray mOldDataHome;
};

} // namespace TestSupport
