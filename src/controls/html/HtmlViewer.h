#pragma once

#include <QFileInfo>
#include <QList>
#include <QTextBrowser>
#include <QTextFrame>

#include <functional>
#include <memory>

// Shows HTML text held in memory through temporary page files that live as
// long as the viewer. It runs no script and loads nothing but the page
// itself: no images, no style sheets, nothing from the network. A clicked
// link opens in the user's browser, and only for "https". A link that asks
// for a new window goes to the owner's handler, when there is one.
// Main thread only.
class HtmlViewer : public QTextBrowser {
    Q_OBJECT
public:
    explicit HtmlViewer(QWidget* parent = nullptr);
    // Deletes the page files, newest first.
    ~HtmlViewer() override;

    // Writes the text to a fresh page file, readable by the user alone, and
    // shows it. A failure is told to the user.
    void LoadTemporaryPage(const QString& html);
    void LoadURL(const QUrl& url);
    bool IsAvailable() const { return true; }

    // Shows HTML from outside, which may be as long as a reply may be, without
    // holding up the program: `prepare` (a rewrite of the text that touches
    // nothing else) and the reading of the page run on a worker thread, and
    // the viewer then takes the page in from the top in pieces, a few
    // milliseconds of layout at a time, so its start can be read while the
    // rest comes in. A short page shows at once, through LoadTemporaryPage;
    // a long one is kept in a temporary page file the same way.
    void LoadOutsidePage(const QString& html, std::function<QString(const QString&)> prepare);
    // Whether a page of LoadOutsidePage is still coming in.
    bool IsLoadingPage() const;
    // Worker threads still reading pages, also those given up.
    static int PageReadersRunning();
    // Pages up to this many characters show at once.
    static constexpr qsizetype kAtOnceCharacters = 32 * 1024;

    const QList<QFileInfo>& TemporaryPages() const { return mTempPages; }

    // Answers a page's request for a new window (a link that targets another
    // window, or a script that opens one) with the viewer that takes the new
    // page as an ordinary link, or none: then nothing opens. Set before a
    // page is loaded; without one, such a link is followed as any other.
    using NewWindowHandler = std::function<HtmlViewer*(HtmlViewer* viewer, const QUrl& url)>;
    void SetNewWindowHandler(NewWindowHandler handler) { mNewWindow = std::move(handler); }

signals:
    // The page of LoadOutsidePage is in, in full.
    void PageLoaded();

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    struct PageJob;

    void OpenLink(const QUrl& link);
    // An ordinary link: only an encrypted address leaves the viewer.
    void FollowLink(const QUrl& link);
    // A fresh page file, recorded; none, and the user told, if it cannot be made.
    QFileInfo NewTemporaryPage();
    // Takes the page of the current job once the worker has read it.
    void TakeReadPage();
    // Takes the read page from the worker and starts taking it in.
    void PageRead(const std::shared_ptr<PageJob>& job);
    // Takes in pieces of the read page for a few milliseconds.
    void TakeInPieces();
    // Drops a page still being read or taken in.
    void CancelPage();

    NewWindowHandler mNewWindow;
    QList<QFileInfo> mTempPages;
    QUrl mPage;
    std::shared_ptr<PageJob> mJob;
    // The page read on the worker, and the first of its parts not taken in.
    std::unique_ptr<QTextDocument> mIncoming;
    QTextFrame::iterator mNextPart;
    bool mFirstPiece = true;
};
