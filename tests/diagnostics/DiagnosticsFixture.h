#pragma once

#include "core/CorePreferences.h"
#include "diagnostics/BugReporter.h"
#include "diagnostics/BugReporterTesting.h"
#include "files/CorePreferencesSmartFile.h"
#include "platform/sim/SimNativeCrashLogs.h"
#include "support/FilesFixture.h"
#include "support/PreferenceFixtures.h"
#include "windows/WindowBase.h"

#include <QDir>

#include <memory>

#include <sys/stat.h>

namespace TestSupport {

// A private home and data folder, a loaded preference store in memory, a
// native crash-log folder of its own and the report form's openers recorded.
class DiagnosticsFixture : public FilesFixture {
protected:
    void SetUp() override
    {
        FilesFixture::SetUp();
        mPrefs = std::make_unique<SimPreferences>();
        CorePreferences::Load();
        QDir().mkpath(Path(QStringLiteral("state/DiagnosticReports")));
        Native = &FreshSim<Platform::NativeCrashLogs, Platform::Sim::SimNativeCrashLogs>();
        Native->SetLogsFolder(Path(QStringLiteral("state")));
        BugReporterTesting::Reset();
        BugReporterTesting::RecordFormOpeners([this](const QString& host, const QString& log) {
            Opened.append({host, log});
        });
        DebugLogTesting::Reset();
    }

    void TearDown() override
    {
        CloseWindows();
        BugReporterTesting::Reset();
        mPrefs.reset();
        FilesFixture::TearDown();
    }

    static void FlushDeletes()
    {
        Spin(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Every base window is closed and deleted.
    static void CloseWindows()
    {
        while (!WindowBase::WindowsFrontToBack().isEmpty()) {
            delete WindowBase::WindowsFrontToBack().first();
        }
        FlushDeletes();
    }

    Platform::Sim::SimPreferenceDomain& Domain() { return mPrefs->Domain(); }

    QString CrashFolder() const { return Path(QStringLiteral("data/com.brenvikapps.vantrel/Crash Reports")); }
    QStringList CrashFiles() const { return QDir(CrashFolder()).entryList(QDir::Files, QDir::Name); }

    // The permission bits of the item at the path; -1 when it is missing.
    static int PosixMode(const QString& path)
    {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
    }

    // The file "LastCrashReport" names, or an empty path.
    static QString LastCrashReportPath()
    {
        const auto reference = CorePreferences::GetPrefsSmartFileValue(PreferenceKeys::LastCrashReport);
        return reference ? reference->GetFile().absoluteFilePath() : QString();
    }

    struct OpenedForm {
        QString Host;
        QString CrashLog;
    };
    QList<OpenedForm> Opened;
    Platform::Sim::SimNativeCrashLogs* Native = nullptr;

private:
    std::unique_ptr<SimPreferences> mPrefs;
};

} // namespace TestSupport
