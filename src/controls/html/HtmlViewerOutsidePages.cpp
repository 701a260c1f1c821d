#include "controls/html/HtmlViewer.h"

#include "controls/html/HtmlPageDocument.h"
#include "files/FolderItemSave.h"
#include "foundation/LockedResult.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <mutex>

namespace {

// Main-thread time that one turn of taking the page in may use; the rest
// waits for the next turn, so input and painting come in between.
constexpr qint64 kPieceBudgetMs = 12;
// A piece ends at the first paragraph after this many characters.
constexpr int kPieceCharacters = 4096;

std::atomic<int> gPageReaders{0};

} // namespace

// What the worker and the viewer share: the worker reads the page into a
// document of its own, and hands it over under the lock unless the viewer
// gave the page up first.
struct HtmlViewer::PageJob {
    std::mutex Lock;
    bool Cancelled = false;
    QFileInfo File; // the page file, written once the page is read
    struct Page {
        QString Html;
        std::unique_ptr<QTextDocument> Document;
    };
    LockedResult<Page> Result;
};

void HtmlViewer::LoadOutsidePage(const QString& html, std::function<QString(const QString&)> prepare)
{
    CancelPage();
    if (html.size() <= kAtOnceCharacters) {
        LoadTemporaryPage(prepare ? prepare(html) : html);
        return;
    }
    const QFileInfo file = NewTemporaryPage();
    if (file.filePath().isEmpty()) {
        return;
    }
    clear();
    auto job = std::make_shared<PageJob>();
    job->File = file;
    mJob = job;
    QThread* main = thread();
    const QFont font = document()->defaultFont();
    const QString styleSheet = document()->defaultStyleSheet();
    // Posted under the job's lock: the viewer gives the job up under it
    // before it goes, and a call posted to it before then goes with it.
    HtmlViewer* target = this;
    ++gPageReaders;
    QThread* worker = QThread::create([job, html, prepare = std::move(prepare), main, font, styleSheet, target] {
        struct Ends {
            ~Ends() { --gPageReaders; }
        } ends;
        PageJob::Page page;
        page.Html = prepare ? prepare(html) : html;
        // Read with no parent and no layout: the text is only parsed here.
        auto document = std::make_unique<HtmlPageDocument>();
        document->setUndoRedoEnabled(false);
        document->setDefaultFont(font);
        document->setDefaultStyleSheet(styleSheet);
        document->setHtml(page.Html);
        const std::lock_guard lock(job->Lock);
        if (job->Cancelled) {
            return; // the document goes here, on the thread it belongs to
        }
        document->moveToThread(main);
        page.Document = std::move(document);
        job->Result.Publish(std::move(page));
        QMetaObject::invokeMethod(
            target, [job, target] { target->PageRead(job); }, Qt::QueuedConnection);
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start(QThread::LowPriority);
}

int HtmlViewer::PageReadersRunning()
{
    return gPageReaders.load();
}

bool HtmlViewer::IsLoadingPage() const
{
    return mJob != nullptr;
}

void HtmlViewer::CancelPage()
{
    if (!mJob) {
        return;
    }
    {
        const std::lock_guard lock(mJob->Lock);
        mJob->Cancelled = true;
        // A page handed over already belongs to this thread and goes here.
        mJob->Result.Take();
    }
    mJob.reset();
    mIncoming.reset();
}

void HtmlViewer::PageRead(const std::shared_ptr<PageJob>& job)
{
    if (job != mJob) {
        return;
    }
    std::optional<PageJob::Page> page = job->Result.Take();
    if (!page) {
        return;
    }
    // The page file holds the page as for a short page; what shows comes
    // from the read document.
    FolderItemExtension::SaveInfoToFile(job->File, page->Html, true, false);
    mIncoming = std::move(page->Document);
    mNextPart = mIncoming->rootFrame()->begin();
    mFirstPiece = true;
    document()->setUndoRedoEnabled(false);
    document()->rootFrame()->setFrameFormat(mIncoming->rootFrame()->frameFormat());
    TakeInPieces();
}

void HtmlViewer::TakeInPieces()
{
    if (!mIncoming) {
        return;
    }
    QElapsedTimer spent;
    spent.start();
    while (!mNextPart.atEnd() && spent.elapsed() < kPieceBudgetMs) {
        // A piece ends before a paragraph that follows a paragraph outside
        // any list, so no table or list is cut. Each later piece starts with
        // the paragraph break before it, which carries its paragraph's format.
        const QTextBlock first = mNextPart.currentBlock();
        QTextFrame::iterator part = mNextPart;
        int characters = 0;
        bool afterParagraph = false;
        for (; !part.atEnd(); ++part) {
            if (QTextFrame* frame = part.currentFrame()) {
                characters += frame->lastPosition() - frame->firstPosition() + 2;
                afterParagraph = false;
                continue;
            }
            const QTextBlock block = part.currentBlock();
            if (afterParagraph && characters >= kPieceCharacters && !block.textList()) {
                break;
            }
            characters += block.length();
            afterParagraph = true;
        }
        const int stop = part.atEnd() ? mIncoming->characterCount() - 1 : part.currentBlock().position() - 1;
        QTextCursor source(mIncoming.get());
        source.setPosition(mFirstPiece ? first.position() : first.position() - 1);
        source.setPosition(stop, QTextCursor::KeepAnchor);
        QTextCursor target(document());
        target.movePosition(QTextCursor::End);
        if (mFirstPiece && !first.textList()) {
            target.setBlockFormat(first.blockFormat());
            target.setBlockCharFormat(first.charFormat());
        }
        mFirstPiece = false;
        target.insertFragment(QTextDocumentFragment(source));
        mNextPart = part;
    }
    if (!mNextPart.atEnd()) {
        QTimer::singleShot(0, this, [this, job = mJob] {
            if (job == mJob) {
                TakeInPieces();
            }
        });
        return;
    }
    mIncoming.reset();
    mJob.reset();
    emit PageLoaded();
}
