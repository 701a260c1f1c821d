#include "controls/html/HtmlViewer.h"

#include "controls/html/HtmlNewWindowLinks.h"
#include "controls/html/HtmlPageDocument.h"
#include "core/DebugLog.h"
#include "foundation/LockedResult.h"

#include <QElapsedTimer>
#include <QFile>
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
// Lists are cut only where they are this long: each piece of a list shows as
// a list of its own, whose numbers start again (joining them again would lay
// the whole list out once for each item added).
constexpr int kListPieceCharacters = 8 * kPieceCharacters;

// A paragraph is laid out whole; a longer one is cut into paragraphs that
// follow on without a gap, each cut starting a new line.
constexpr int kLongestParagraph = 2 * kPieceCharacters;

std::atomic<int> gPageReaders{0};

// Where to cut a long paragraph's text: after the last space or break
// opportunity before the longest length, else there, never inside a pair.
qsizetype ParagraphCut(const QString& text)
{
    for (qsizetype at = kLongestParagraph - 1; at > kLongestParagraph / 2; --at) {
        if (text.at(at).isSpace() || text.at(at) == QChar(0x200B)) {
            return at + 1;
        }
    }
    return text.at(kLongestParagraph - 1).isHighSurrogate() ? kLongestParagraph - 1 : kLongestParagraph;
}

void CutLongParagraphs(QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A list item cut would make a second item.
        while (block.length() > kLongestParagraph + 1 && !block.textList()) {
            QTextCursor cursor(block);
            const QTextBlockFormat whole = block.blockFormat();
            QTextBlockFormat head = whole;
            head.setBottomMargin(0);
            cursor.setBlockFormat(head);
            cursor.setPosition(block.position() + int(ParagraphCut(block.text())));
            QTextBlockFormat rest = whole;
            rest.setTopMargin(0);
            rest.setTextIndent(0);
            cursor.insertBlock(rest);
            block = cursor.block();
        }
    }
}

} // namespace

// What the worker and the viewer share: the worker reads the page into a
// document of its own, and hands it over under the lock unless the viewer
// gave the page up first.
struct HtmlViewer::PageJob {
    std::mutex Lock;
    bool Cancelled = false;
    QFileInfo File; // the page file, written once the page is read
    // The owner answers requests for new windows.
    bool MarkNewWindows = false;
    struct Page {
        std::unique_ptr<QTextDocument> Document;
        bool Written = false; // the page file holds the page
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
    job->MarkNewWindows = bool(mNewWindow);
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
        const QString prepared = prepare ? prepare(html) : html;
        // The file is the viewer's own, made for the user alone; written
        // here, a slow disk holds up nobody. One the viewer removed as it
        // went stays removed.
        QFile file(job->File.filePath());
        page.Written = file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly)
                       && file.write(prepared.toUtf8()) >= 0 && file.flush();
        file.close();
        // Read with no parent and no layout: the text is only parsed here.
        auto document = std::make_unique<HtmlPageDocument>();
        document->setUndoRedoEnabled(false);
        document->setDefaultFont(font);
        document->setDefaultStyleSheet(styleSheet);
        document->setHtml(job->MarkNewWindows ? HtmlNewWindowLinks::Mark(prepared) : prepared);
        CutLongParagraphs(*document);
        const std::lock_guard lock(job->Lock);
        if (job->Cancelled) {
            return; // the document goes here, on the thread it belongs to
        }
        document->moveToThread(main);
        page.Document = std::move(document);
        job->Result.Publish(std::move(page));
        // Only a wake-up: the page travels under the job's own lock.
        QMetaObject::invokeMethod(target, &HtmlViewer::TakeReadPage, Qt::QueuedConnection);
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

void HtmlViewer::TakeReadPage()
{
    if (mJob) {
        PageRead(mJob);
    }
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
    if (!page->Written) {
        DebugLogging::LogDebugLine(QStringLiteral("Failed to write the temporary HTML page at: ")
                                   + job->File.filePath());
    }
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
        // A piece ends before a paragraph that follows a paragraph, so no
        // table is cut, and a list only where it is long. Each later piece starts with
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
            const int due = block.textList() ? kListPieceCharacters : kPieceCharacters;
            if (afterParagraph && characters >= due) {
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
