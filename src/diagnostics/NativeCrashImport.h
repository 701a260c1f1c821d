#pragma once

#include <QString>

// The pieces of the native crash-log import that decide what is offered;
// BugReporter::CrashLogCheck runs the import.
namespace NativeCrashImport {

// The most a native crash log may hold to be read.
inline constexpr qint64 kMaxLogBytes = 8 * 1024 * 1024;
inline constexpr int kLookBackDays = 14;
// A start looks at no more logs than this, the newest by name.
inline constexpr int kMaxLogsLookedAt = 256;
// The receipt covers this much of a log's start besides its facts.
inline constexpr qint64 kReceiptHeadBytes = 4096;

// "<app>-<digit>..." or "<app>_<digit>..." ending in ".ips" or ".crash" (any
// case); the name part is case-sensitive.
bool NameQualifies(const QString& fileName, const QString& applicationName);

// Name, creation and modification times with six decimals and the length,
// separated by U+0000.
QString ReportIdentity(const QString& fileName, double created, double modified, quint64 length);

// SHA-256 of the identity, U+0000 and the text's own SHA-256, as 64 upper-case
// hexadecimal digits: the receipt of earlier versions, which read the whole
// log at every start.
QString ReceiptToken(const QString& identity, const QString& text);

// The receipt stored now: SHA-256 of the identity, the file system and file
// numbers and the SHA-256 of the log's first kReceiptHeadBytes, separated by
// U+0000, as 64 upper-case hexadecimal digits. Checked without reading the
// whole log.
QString HeadReceipt(const QString& identity, qint64 fileSystemNumber, qint64 fileNumber, const QByteArray& head);

} // namespace NativeCrashImport
