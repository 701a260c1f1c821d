/*
 * Reads one report file on a worker thread and turns it into a result map. The run publishes the
 * map under a lock and posts a queued call; DeliverResult then takes the map on the thread that
 * owns this object and passes it to the import controller. ReadReport needs no thread of its own:
 * it opens, checks, reads and decodes in one pass, and the first failure text set skips the
 * remaining steps.
 */
#include "sampling/SampleReportReadThread.h"

#include "sampling/SampleReportImportController.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString ReportErrnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

SampleReportReadThread::SampleReportReadThread(quint64 jobID, QObject* owner, const QString& path)
    : OwnerReference(owner)
    , mJobID(jobID)
    , mReadPath(path)
{
}

void SampleReportReadThread::RequestCancel()
{
    // The flag is set from outside while run() reads it on the worker thread, hence the lock on
    // both sides.
    QMutexLocker lock(&mCancelLock);
    mCancelled = true;
}

bool SampleReportReadThread::IsCancelled() const
{
    QMutexLocker lock(&mCancelLock);
    return mCancelled;
}

void SampleReportReadThread::run()
{
    mResult.Publish(ReadReport(mReadPath, [this] { return IsCancelled(); }));
    // Posting is the run's last act; it only wakes the main thread, and the
    // result travels through the lock.
    QMetaObject::invokeMethod(this, &SampleReportReadThread::DeliverResult, Qt::QueuedConnection);
}

void SampleReportReadThread::DeliverResult()
{
    // Empty when there is nothing left to take, so a result is delivered once.
    if (const auto result = mResult.Take()) {
        SampleReportImportController::Completed(this, *result);
    }
}

QVariantMap SampleReportReadThread::ReadReport(const QString& path, const std::function<bool()>& cancelled)
{
    QString failure;
    QString name;
    QByteArray data;
    int fd = -1;
    const QString tooLarge = QStringLiteral("This report exceeds the 4 MiB import limit.");
    if (!cancelled()) {
        // Opened without blocking and checked on the descriptor itself: a
        // FIFO or a device put in the file's place is refused, never waited on.
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        struct stat status {};
        // A missing path or a node that can't be opened as a file falls through to the plain
        // "choose a file" message; other errors, such as denied access, show the system's text.
        if (fd < 0 && errno != ENOENT && errno != ENOTDIR && errno != ENXIO) {
            failure = QStringLiteral("The sample report could not be imported. ") + ReportErrnoText(errno);
        } else if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            failure = QStringLiteral("Choose a plain text sample report file.");
        } else {
            name = QFileInfo(path).fileName();
            name.replace(QLatin1Char('\n'), QLatin1Char(' '));
            name.replace(QLatin1Char('\r'), QLatin1Char(' '));
            // A file of exactly 4194304 bytes is still accepted.
            if (status.st_size > kCap) {
                failure = tooLarge;
            } else {
                // One block for the whole file, with room for the byte that tells it grew.
                data.resize(static_cast<qsizetype>(status.st_size) + 1);
            }
        }
        qsizetype filled = 0;
        while (failure.isEmpty() && fd >= 0 && !cancelled()) {
            const qint64 remaining = kCap - filled;
            // The extra byte detects a file beyond the cap. With 4194304 bytes filled, remaining
            // is 0 and one byte is asked for: getting it means too large, getting none means the
            // end.
            const qsizetype piece = static_cast<qsizetype>(qMin(kChunk, remaining + 1));
            if (data.size() <= filled) {
                // The file grew since it was opened.
                data.resize(qMin<qsizetype>(qMax(filled + piece, data.size() * 2), kCap + 1));
            }
            // A 10-byte file has an 11-byte block: the first read asks for 11 and gets 10, the
            // second asks for 1 and gets 0, so the end is found without growing the block.
            const qsizetype want = qMin(piece, data.size() - filled);
            ssize_t got = -1;
            do {
                // A signal can interrupt the read before any data arrives; that is no failure, so
                // it is repeated.
                got = ::read(fd, data.data() + filled, static_cast<size_t>(want));
            } while (got < 0 && errno == EINTR);
            if (got < 0) {
                failure = QStringLiteral("The sample report could not be read completely.");
                break;
            }
            if (got == 0) {
                break; // the end of the file
            }
            if (got > remaining) {
                failure = tooLarge;
                break;
            }
            filled += static_cast<qsizetype>(got);
        }
        // Cuts off the spare room, which would otherwise be decoded as part of the text.
        data.truncate(filled);
    }
    QString text;
    if (failure.isEmpty() && fd >= 0 && !cancelled()) {
        if (data.isEmpty()) {
            failure = QStringLiteral("The selected sample report is empty.");
        } else {
            // Stateless makes a character cut off at the end of the file an error instead of
            // keeping it for a further call.
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            text = decoder.decode(data);
            if (decoder.hasError()) {
                failure = QStringLiteral("Choose a UTF-8 plain text sample report.");
            } else if (data.contains('\0')) { // in valid UTF-8 a NUL byte is a NUL character
                failure = QStringLiteral("The selected file contains binary data. Choose a plain text sample report.");
            }
        }
    }
    // The close stands before the failure test, so the descriptor is released after an earlier
    // failure too, whose message is then kept.
    if (fd >= 0 && ::close(fd) != 0 && failure.isEmpty()) {
        failure = QStringLiteral("The sample report could not be closed. ") + ReportErrnoText(errno);
    }
    // Asked once and stored, so the cleared text and the "cancelled" value always agree.
    const bool wasCancelled = cancelled();
    if (wasCancelled || !failure.isEmpty()) {
        text.clear();
    }
    QVariantMap result;
    result.insert(QStringLiteral("reportData"), text);
    result.insert(QStringLiteral("reportName"), name);
    result.insert(QStringLiteral("failure"), failure);
    result.insert(QStringLiteral("cancelled"), wasCancelled);
    return result;
}
