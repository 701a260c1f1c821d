#pragma once

#include "platform/BundleInspector.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace Platform::Linux {

// What is known of a process when it is matched to a desktop entry.
struct ProcessMatchFacts {
    qint64 Pid = 0;
    std::optional<QByteArray> LaunchedFile; // GIO_LAUNCHED_DESKTOP_FILE
    std::optional<QByteArray> LaunchedPid;  // GIO_LAUNCHED_DESKTOP_FILE_PID
    QString WindowInstance;                 // WM_CLASS, first part
    QString WindowClass;                    // WM_CLASS, second part
    QString Executable;                     // the program file it runs
};

// Finds the desktop entry of a process, by the first rule that holds: the
// entry it was launched from (when the launch names this very process), the
// entry's StartupWMClass against WM_CLASS, the desktop id against WM_CLASS
// without regard to case, and the program against the entry's TryExec or
// first Exec word. SetEntries does the file system work (thousands of
// entries: run it off the main thread); a match is a few table look-ups.
class DesktopEntryMatcher {
public:
    enum class Rule { None, Launched, StartupWMClass, DesktopId, Executable };
    // Reads an entry that is not among the installed ones.
    using Reader = std::function<BundleInfo(const QString& path)>;

    void SetEntries(const QList<BundleInfo>& entries, Reader reader);
    std::optional<BundleInfo> Match(const ProcessMatchFacts& process, Rule* rule = nullptr) const;

private:
    QList<BundleInfo> mEntries;
    // Each table gives the first entry of that key, but for mByPath, whose
    // paths name one entry each.
    QHash<QString, qsizetype> mByPath;        // the entry file as a real path
    QHash<QString, qsizetype> mByWindowClass; // StartupWMClass
    QHash<QString, qsizetype> mByDesktopId;   // the desktop id without ".desktop", case-folded
    QHash<QString, qsizetype> mByProgram;     // the program as a real path
    Reader mReader;
};

} // namespace Platform::Linux
