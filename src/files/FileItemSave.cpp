#include "files/FileItemSave.h"

#include "core/DebugLog.h"
#include "core/UserMessage.h"
#include "files/FileItemEncoding.h"
#include "files/FileItemPaths.h"
#include "files/FileItemSaveState.h"
#include "files/FileItemTexts.h"
#include "platform/FileSystem.h"
#include "platform/WholeFileWriter.h"

#include <QFile>

#include <cerrno>
#include <cstring>

namespace FileItems {

namespace Detail {

std::atomic<qint64> gFailWritesAfter{-1};

} // namespace Detail

namespace {

using Detail::gFailWritesAfter;

constexpr qint64 kNoSpaceLeft = -34;
constexpr qint64 kDestinationMissing = 100;
constexpr qint64 kAccessDenied = 102;

struct WriteFailure {
    qint64 Number = 0;
    QString Message;
};

void Report(const QString& text, bool show)
{
    if (show) {
        UserMessage::Show(text);
    } else {
        DebugLogging::LogDebugLine(text);
    }
}

QString NativePath(const QFileInfo& item)
{
    return ItemPath(item, false);
}

qint64 ErrorNumber(int error, const QFileInfo& destination)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return kAccessDenied;
    case ENOSPC:
    case EDQUOT:
        return kNoSpaceLeft;
    case ENOENT:
    case ENOTDIR: {
        const QFileInfo folder(destination.absolutePath());
        return folder.isDir() ? kAccessDenied : kDestinationMissing;
    }
    default:
        return error;
    }
}

WriteFailure FailureOf(const Platform::FileWriteOutcome& outcome, const QFileInfo& destination)
{
    return {ErrorNumber(outcome.ErrorNumber, destination), QString::fromLocal8Bit(std::strerror(outcome.ErrorNumber))
                                                               + QStringLiteral(" (") + NativePath(destination)
                                                               + QLatin1Char(')')};
}

// Writes through the file, honouring the test's full-device limit.
bool WriteAll(Platform::WholeFileWriter& file, const QByteArray& bytes, qint64& written)
{
    const qint64 limit = gFailWritesAfter.load();
    if (limit >= 0 && written + bytes.size() > limit) {
        const qint64 allowed = std::max<qint64>(0, limit - written);
        file.Write(bytes.left(allowed));
        written += allowed;
        return false;
    }
    if (!file.Write(bytes)) {
        return false;
    }
    written += bytes.size();
    return true;
}

// Replaces the destination with the bytes through a temporary file in its
// folder: the old file stays whole until the new one is complete, also when
// the disk fills up. Owner, group and permissions of an existing destination
// are kept.
bool WriteReplacing(const QFileInfo& destination, const QByteArray& mark, const QByteArray& bytes,
                    WriteFailure& failure)
{
    const QString path = destination.absoluteFilePath();
    Platform::FileOwnership kept;
    const bool existed = QFileInfo::exists(path) && Platform::FileSys().ReadOwnership(path, kept);

    Platform::WholeFileWriter file(path);
    if (!file.Open()) {
        failure = FailureOf(file.Outcome(), destination);
        return false;
    }
    qint64 written = 0;
    if (!WriteAll(file, mark, written) || !WriteAll(file, bytes, written)) {
        failure = file.Outcome().Written()
                      ? WriteFailure{kNoSpaceLeft, QStringLiteral("No space left on device (") + NativePath(destination)
                                                       + QLatin1Char(')')}
                      : FailureOf(file.Outcome(), destination);
        file.Cancel();
        return false;
    }
    const Platform::FileWriteOutcome outcome = file.Commit();
    if (!outcome.Written()) {
        failure = FailureOf(outcome, destination);
        return false;
    }
    if (existed) {
        QString error;
        if (!Platform::FileSys().ApplyOwnership(path, kept, error)) {
            // The new content is in place; only its attributes differ.
            DebugLogging::LogDebugLine(QStringLiteral("Vantrel could not keep the owner and permissions of ") + path
                                       + QStringLiteral(": ") + error);
        }
    }
    return true;
}

} // namespace

bool SaveInfoToFile(const QFileInfo& destination, const EncodedText& text, bool showErrors, bool skipByteOrderMark)
{
    if (destination.filePath().isEmpty()) {
        Report(QStringLiteral("The destination location could not be found."), showErrors);
        return false;
    }
    const QByteArray mark = skipByteOrderMark ? QByteArray() : ByteOrderMark(text.Encoding);
    WriteFailure failure;
    if (!WriteReplacing(destination, mark, text.Bytes, failure)) {
        Report(QStringLiteral("There was an error writing to the destination file.") + QStringLiteral("\n\n")
                   + QStringLiteral("Error Number: ") + QString::number(failure.Number) + QLatin1Char('\n')
                   + QStringLiteral("Error Message: ") + failure.Message,
               showErrors);
        return false;
    }
    return true;
}

bool SaveInfoToFile(const QFileInfo& destination, const QString& text, bool showErrors, bool skipByteOrderMark)
{
    return SaveInfoToFile(destination, EncodedText::FromString(text), showErrors, skipByteOrderMark);
}

bool ApplyTempFile(const QFileInfo& temp, const QFileInfo& destination, bool logOnly)
{
    if (destination.filePath().isEmpty()) {
        Report(QStringLiteral("The destination location could not be found."), !logOnly);
        return false;
    }
    if (temp.filePath().isEmpty() || !QFileInfo::exists(temp.filePath())) {
        Report(QStringLiteral("The source file could not be found."), !logOnly);
        return false;
    }
    const auto copyFailure = [&](const WriteFailure& failure) {
        Report(QStringLiteral("Failed to copy temporary file to destination file.") + QStringLiteral("\n\n")
                   + RetrieveFolderItemErrMsg(failure.Number, false) + QStringLiteral("; ") + failure.Message
                   + QStringLiteral("\n\n") + QStringLiteral("From: ") + NativePath(temp) + QLatin1Char('\n')
                   + QStringLiteral("To: ") + NativePath(destination),
               !logOnly);
        return false;
    };

    QFile source(temp.filePath());
    if (!source.open(QIODevice::ReadOnly)) {
        return copyFailure({kAccessDenied, source.errorString()});
    }
    const QByteArray bytes = source.readAll();
    const bool readOk = source.error() == QFileDevice::NoError;
    source.close();
    if (!readOk) {
        return copyFailure({kAccessDenied, source.errorString()});
    }
    WriteFailure failure;
    if (!WriteReplacing(destination, QByteArray(), bytes, failure)) {
        return copyFailure(failure);
    }
    if (!QFile::remove(temp.filePath())) {
        Report(QStringLiteral("Failed to delete the temporary file: ") + QString::number(kAccessDenied)
                   + QLatin1Char('(') + NativePath(temp) + QLatin1Char(')'),
               !logOnly);
        return false;
    }
    return true;
}

} // namespace FileItems
