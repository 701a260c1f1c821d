/*
 * Passes file reads to the Linux reader and replaces most of the rest with recorded or canned
 * values. Read counts rise even when the read fails. Installing the handler only sets a flag and
 * writing a log only keeps its reason, so neither touches the process's signals or the disk.
 */
#pragma once

#include "platform/NativeCrashLogs.h"
#include "platform/linux/LinuxNativeCrashLogs.h"

#include <QStringList>

#include <functional>

namespace Platform::Sim {

// Real files in a folder the test names, with the facts of each read open to
// change: a hook sees every read before it is answered.
class SimNativeCrashLogs final : public NativeCrashLogs {
public:
    using FactsHook = std::function<void(const QString& path, NativeFileFacts& facts)>;

    // With no folder named, the reader is pointed at /nonexistent while LogsFolder answers an
    // empty string.
    explicit SimNativeCrashLogs(const QString& logsFolder = QString())
        : mFiles(QStringLiteral("Vantrel"), logsFolder.isEmpty() ? QStringLiteral("/nonexistent") : logsFolder)
        , mFolder(logsFolder)
    {
    }

    QString LogsFolder() override { return mFolder; }
    bool ReadFacts(const QString& path, NativeFileFacts& facts) override
    {
        ++mFactReads;
        if (!mFiles.ReadFacts(path, facts)) {
            return false;
        }
        // Runs only after a successful read, so it can alter the facts but not turn a failure into
        // success.
        if (mFactsHook) {
            mFactsHook(path, facts);
        }
        return true;
    }
    bool ReadHead(const QString& path, qint64 maxBytes, QByteArray& head, NativeFileFacts& facts) override
    {
        ++mHeadReads;
        // The hook plays no part here; the facts are the reader's own.
        return mFiles.ReadHead(path, maxBytes, head, facts);
    }
    void InstallFatalSignalHandler() override { mHandlerInstalled = true; }
    void WriteCrashLog(const QString& reason) override { mWritten.append(reason); }
    QStringList CurrentCallStack() override { return mCallStack; }
    void SetCallStack(const QStringList& frames) { mCallStack = frames; }
    QString ProgramBuildID() override { return mFiles.ProgramBuildID(); }

    // Changes LogsFolder's answer only; mFiles keeps the folder it was built with.
    void SetLogsFolder(const QString& folder) { mFolder = folder; }
    void SetFactsHook(FactsHook hook) { mFactsHook = std::move(hook); }
    int FactReads() const { return mFactReads; }
    int HeadReads() const { return mHeadReads; }
    bool HandlerInstalled() const { return mHandlerInstalled; }
    QStringList Written() const { return mWritten; }

private:
    Linux::LinuxNativeCrashLogs mFiles;
    QString mFolder;
    FactsHook mFactsHook;
    int mFactReads = 0;
    int mHeadReads = 0;
    bool mHandlerInstalled = false;
    QStringList mWritten;
    QStringList mCallStack{QStringLiteral("0 vantrel frame one"), QStringLiteral("1 vantrel frame two")};
};

} // namespace Platform::Sim
