/*
 * Asks on a worker thread which package owns a set of files and keeps the answer for one subject
 * at a time. Request stops the previous lookup before it starts the next, and the result comes
 * back through a queued call that stores it and emits Answered. Both threads hold a Shared object,
 * whose Cancelled flag says that the result is no longer wanted.
 */
#include "programwindows/info/PackageVersionLookup.h"

#include "foundation/LetGoWorkers.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

namespace {

// A cancelled lookup ends within one package list; this is ample.
constexpr int kStopWaitMs = 2000;

QStringList ResolvedFiles(const QStringList& files)
{
    QStringList resolved;
    for (const QString& file : files) {
        if (file.isEmpty()) {
            continue;
        }
        // A name with a slash is taken as a path unchecked; a bare name is searched for among the
        // executables and dropped when not found.
        if (file.contains(QLatin1Char('/'))) {
            resolved.append(file);
        } else if (const QString found = QStandardPaths::findExecutable(file); !found.isEmpty()) {
            resolved.append(found);
        }
    }
    return resolved;
}

} // namespace

PackageVersionLookup::PackageVersionLookup(QObject* parent)
    : QObject(parent)
{
}

PackageVersionLookup::~PackageVersionLookup()
{
    Stop();
}

void PackageVersionLookup::Request(const QString& subject, const QStringList& files)
{
    if (subject == mSubject && (mWorker || mAnswer)) {
        return;
    }
    Stop();
    mSubject = subject;
    mAnswer.reset();
    auto shared = std::make_shared<Shared>();
    mShared = shared;
    PackageVersionLookup* target = this;
    mWorker = QThread::create([target, shared, files] {
        const Platform::PackageVersion found = Platform::Packages().Owning(ResolvedFiles(files), shared->Cancelled);
        // Stop sets the flag under the same lock, so it cannot slip between this check and the
        // posting of the answer.
        const std::lock_guard lock(shared->Lock);
        if (shared->Cancelled) {
            return;
        }
        // The target lives while the lookup is not cancelled; the answer is
        // queued to the main thread.
        QMetaObject::invokeMethod(
            target,
            [target, shared, found] {
                // Checked again on delivery, because a new Request may have cancelled this lookup
                // while the call was queued.
                if (shared->Cancelled) {
                    return;
                }
                target->mAnswer = found;
                emit target->Answered();
            },
            Qt::QueuedConnection);
    });
    QThread* worker = mWorker;
    connect(worker, &QThread::finished, this, [this, worker] {
        if (mWorker == worker) {
            mWorker = nullptr;
        }
        worker->deleteLater();
    });
    mWorker->start(QThread::LowPriority);
}

void PackageVersionLookup::Stop()
{
    if (mShared) {
        const std::lock_guard lock(mShared->Lock);
        // Set before the wait below, which blocks the caller for up to 2000 ms.
        mShared->Cancelled = true;
    }
    QThread* worker = mWorker;
    mWorker = nullptr;
    if (!worker) {
        return;
    }
    worker->disconnect(this);
    if (worker->wait(QDeadlineTimer(kStopWaitMs))) {
        delete worker;
    } else {
        // Destroying a running thread would end the program: let it go.
        worker->setParent(nullptr);
        QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
        LetGoWorkers::Note();
    }
}
