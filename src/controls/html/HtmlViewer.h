#pragma once

#include <QFileInfo>
#include <QList>
#include <QTextBrowser>

#include <functional>

// Shows HTML text held in memory through temporary page files that live as
// long as the viewer. It runs no script and loads nothing but the page
// itself: no images, no style sheets, nothing from the network. A clicked
// link opens in the user's browser, and only for "https".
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

    const QList<QFileInfo>& TemporaryPages() const { return mTempPages; }

    // Where the viewer's messages for the user go; the window layer points
    // it at the message box. Without one they go to the debug log.
    static void SetMessageSink(std::function<void(const QString&)> sink);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void OpenLink(const QUrl& link);

    QList<QFileInfo> mTempPages;
    QUrl mPage;
};
