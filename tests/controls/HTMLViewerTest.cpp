/*
 * Drives HtmlViewer through its whole handling of a page: writing it to a temporary file, showing
 * it at once or in pieces from a worker, refusing scripts and outside resources, and sending
 * clicked links to the browser or to a new-window handler. The fixture supplies a private file
 * tree and records what the user is told, while simulated desktop actions record the pages opened.
 * Long pages arrive through the event loop, so those tests wait for loading to end before they
 * judge the result. Where a document must equal what Qt would show, a QTextDocument that reads the
 * same HTML in one go serves as the reference.
 */
#include "controls/html/HtmlViewer.h"
#include "core/DebugLog.h"
#include "platform/DesktopActions.h"
#include "platform/sim/SimDesktopActions.h"
#include "support/EventLoop.h"
#include "support/FilesFixture.h"
#include "support/HtmlLinkClick.h"
#include "support/LocalHttpServer.h"

#include <QDir>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>
#include <vector>

namespace {

// Keeps the messages meant for the user in a list, so a test can require exactly one message or
// none.
class HTMLViewerTest : public TestSupport::FilesFixture {
protected:
    void SetUp() override
    {
        FilesFixture::SetUp();
        // The recorder captures this fixture and appends to its Told list, which starts empty
        // because gtest builds a new fixture object for each test.
        TestSupport::RecordMessages([this](const QString& text) { Told << text; });
    }
    void TearDown() override { FilesFixture::TearDown(); }

    // Looks at the disk and not at the viewer's own list, so it can still find leftover files
    // after the viewer is destroyed.
    QStringList PageFiles() const
    {
        return QDir(Path(QStringLiteral("tmp"))).entryList({QStringLiteral("BVKTemp-*.html")}, QDir::Files);
    }

    QStringList Told;
};

} // namespace

TEST_F(HTMLViewerTest, PagesAreWrittenForTheUserAloneAndGoWithTheViewer)
{
    // Held by pointer so that reset() can destroy the viewer in the middle of the test, which is
    // the moment its page files should go.
    auto viewer = std::make_unique<HtmlViewer>();
    viewer->LoadTemporaryPage(QStringLiteral("<p>First page</p>"));
    viewer->LoadTemporaryPage(QStringLiteral("<p>Second page</p>"));

    EXPECT_EQ(PageFiles().size(), 2);
    ASSERT_EQ(viewer->TemporaryPages().size(), 2);
    for (const QFileInfo& page : viewer->TemporaryPages()) {
        EXPECT_TRUE(page.fileName().startsWith(QStringLiteral("BVKTemp-")));
        // Owner, group and others; the "user" bits depend on who runs the test.
        const int ownerGroupOther = 0x7077;
        // In Qt's permission flags the mask keeps 0x7000 for the owner, 0x0070 for the group and
        // 0x0007 for others. Owner read and write make 0x4000 + 0x2000 = 0x6000, so any group or
        // other bit, or an execute bit for the owner, makes the comparison fail.
        EXPECT_EQ(QFile::permissions(page.filePath()) & ownerGroupOther,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    EXPECT_TRUE(viewer->toPlainText().contains(QStringLiteral("Second page")));

    // One file already gone, one that cannot be removed: the other still goes,
    // the failure is logged with its path.
    QFile::remove(viewer->TemporaryPages().at(0).filePath());
    // The paths are copied now because the viewer and its list are gone by the time they are
    // needed.
    const QString kept = viewer->TemporaryPages().at(1).filePath();
    viewer->LoadTemporaryPage(QStringLiteral("<p>Third</p>"));
    const QString third = viewer->TemporaryPages().at(2).filePath();
    // On Unix, deleting a file needs write permission on its folder, not on the file, so a
    // read-only folder makes the viewer's own cleanup fail.
    QFile::setPermissions(Path(QStringLiteral("tmp")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    viewer.reset();
    // Write permission has to come back before the removals below, which would otherwise fail for
    // the same reason.
    QFile::setPermissions(Path(QStringLiteral("tmp")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QStringList log = DebugLogging::LogLines();
    // If the third page is still on disk, the read-only folder did stop the deletion, and both
    // remaining paths must be in the log. An account such as root is not held back by permission
    // bits; its files are already gone and there is no failure to look for.
    if (QFile::exists(third)) {
        // Not running as a user whom permissions bind.
        EXPECT_TRUE(log.contains(QStringLiteral("Failed to delete temporary HTML file at: ") + third));
        EXPECT_TRUE(log.contains(QStringLiteral("Failed to delete temporary HTML file at: ") + kept));
        QFile::remove(third);
        QFile::remove(kept);
    }
    EXPECT_TRUE(PageFiles().isEmpty());
    // A page file that cannot be deleted is a matter for the log alone; the user gets no message.
    EXPECT_TRUE(Told.isEmpty());
}

TEST_F(HTMLViewerTest, WithoutATemporaryFolderTheUserIsToldAndNothingChanges)
{
    HtmlViewer viewer;
    viewer.setHtml(QStringLiteral("<p>Before</p>"));
    // From here on the file system reports an error for the temporary folder, so the page cannot
    // be written. The text set before must survive, which shows that the file comes before any
    // change to the document.
    FileSys->SetTemporaryFolderError(QStringLiteral("The temporary folder is not private to this user."));
    viewer.LoadTemporaryPage(QStringLiteral("<p>After</p>"));
    ASSERT_EQ(Told.size(), 1);
    EXPECT_TRUE(Told.at(0).startsWith(QStringLiteral("Could not load the page")));
    EXPECT_TRUE(viewer.TemporaryPages().isEmpty());
    EXPECT_TRUE(viewer.toPlainText().contains(QStringLiteral("Before")));
}

TEST_F(HTMLViewerTest, AHostilePageRunsNothingAndLoadsNothing)
{
    TestSupport::LocalHttpServer server;
    ASSERT_TRUE(server.Listen());
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(Qt::red);
    // The image really exists on disk, so a null resource later means that the viewer declined to
    // load it and not that the file was missing.
    pixel.save(Path(QStringLiteral("home/local.png")));
    const QString html = QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head><body>"
                                        "<script>document.write('ran')</script><p>Text</p>"
                                        "<img src=\"%2\"><img src=\"%3\">"
                                        "<a href=\"%4\">web</a> <a href=\"file:///etc/passwd\">file</a>"
                                        "</body></html>")
                             .arg(server.Url(QStringLiteral("/style.css")), server.Url(QStringLiteral("/remote.png")),
                                  QUrl::fromLocalFile(Path(QStringLiteral("home/local.png"))).toString(),
                                  QStringLiteral("https://example.org/notes"));
    auto& desktop = TestSupport::FreshSim<Platform::DesktopActions, Platform::Sim::SimDesktopActions>();

    HtmlViewer viewer;
    viewer.resize(400, 300);
    viewer.LoadTemporaryPage(html);
    // Painting the widget forces layout and drawing, the point at which images would be asked for.
    viewer.grab();
    // Network requests would go out through the event loop, so it has to run for a while before an
    // empty request list means anything.
    TestSupport::Spin(200);

    EXPECT_TRUE(server.Requests().isEmpty());
    EXPECT_FALSE(viewer.toPlainText().contains(QStringLiteral("ran")));
    EXPECT_TRUE(
        viewer.document()
            ->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(Path(QStringLiteral("home/local.png"))))
            .isNull());

    // Emitting the signal directly tests the address check without having to find the links on
    // screen. Of the four addresses only the https one may reach the desktop; plain http is
    // refused along with file and javascript.
    emit viewer.anchorClicked(QUrl(QStringLiteral("https://example.org/notes")));
    emit viewer.anchorClicked(QUrl(QStringLiteral("http://example.org/plain")));
    emit viewer.anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
    emit viewer.anchorClicked(QUrl(QStringLiteral("javascript:alert(1)")));
    EXPECT_EQ(desktop.OpenedPages(), (QList<QUrl>{QUrl(QStringLiteral("https://example.org/notes"))}));
}

namespace {

// A long page of what notices hold: headings, paragraphs with bold text and
// links, lists, a table and preformatted text, with a page colour of its own,
// ending in words the tests look for.
QString LongPage(const QString& extra = QString(), const QString& head = QString(), const QString& lead = QString())
{
    // The lead comes first so that a test can choose the element with which the page starts.
    QString body = lead;
    // The loop counts characters of markup, lead included, and stops at three times the limit for
    // reading at once, so the page takes the worker's route whatever its lead is.
    for (int i = 0; body.size() < 3 * HtmlViewer::kAtOnceCharacters; ++i) {
        body += QStringLiteral("<h3>Change %1</h3><p style=\"margin-left:12px\">Menus open <b>faster</b>, see "
                               "<a href=\"https://example.org/%1\">the notes</a>.</p><ul><li>One</li><li>Two "
                               "<i>more</i></li></ul>")
                    .arg(i);
        // Adds a table and preformatted text at i = 7, 47, 87 and so on, so that such blocks are
        // spread over the page among ordinary paragraphs.
        if (i % 40 == 7) {
            body += QStringLiteral("<table border=\"1\"><tr><th>Kind</th><th>What</th></tr><tr><td>New</td>"
                                   "<td>Pins</td></tr></table><pre>  kept   as is</pre>");
        }
    }
    // The extra markup goes in behind the body but before the last words, so finding those words
    // proves that the extra part has been read as well.
    return QStringLiteral("<html><head>") + head + QStringLiteral("</head><body bgcolor=\"#fafae0\">") + body + extra
           + QStringLiteral("<p>The last words.</p></body></html>");
}

// The page as the viewer's own document would show it, read at once.
QString ReadAtOnce(const HtmlViewer& viewer, const QString& html)
{
    QTextDocument document;
    // toHtml() writes the default font into its output, so the reference needs the viewer's font
    // or the two would differ without any difference in content.
    document.setDefaultFont(viewer.document()->defaultFont());
    document.setHtml(html);
    return document.toHtml();
}

// Where two texts part, with some of each, for the failure message.
std::string FirstDifference(const QString& shown, const QString& expected)
{
    // Walks both texts to the first character that differs. An empty result means they are equal,
    // which lets callers compare with an empty string and get the excerpt printed on failure.
    qsizetype at = 0;
    while (at < shown.size() && at < expected.size() && shown.at(at) == expected.at(at)) {
        ++at;
    }
    // Both ends must be reached: if one text is merely the beginning of the other, the loop stops
    // at the shorter end and that still counts as a difference.
    if (at == shown.size() && at == expected.size()) {
        return {};
    }
    // Starts 80 characters before the difference but never before the text: a difference at 200
    // shows from 120 to 360, one at 30 shows from 0.
    const qsizetype from = std::max<qsizetype>(0, at - 80);
    return ("at " + QString::number(at) + ":\n shown:    " + shown.mid(from, 240)
            + "\n expected: " + expected.mid(from, 240))
        .toStdString();
}

// The words stand in the final paragraph of LongPage, so their presence tells a complete document
// from a partly loaded one.
bool HasLastWords(const HtmlViewer& viewer)
{
    return viewer.document()->toPlainText().contains(QStringLiteral("The last words."));
}

} // namespace

// A long page is read on a worker and comes in from the top in pieces; once
// in, it is the very document the page reads as at once, with the rewrite
// applied, and it is kept in a page file like a short one.
TEST_F(HTMLViewerTest, ALongOutsidePageComesInPiecesAndShowsAsItReads)
{
    // Pages that start with a paragraph, a list, a table, and a list far
    // longer than a piece, which may be cut.
    QString longList = QStringLiteral("<ol>");
    for (int i = 0; i < 1500; ++i) {
        longList += QStringLiteral("<li>Item %1 <ul><li>under it</li></ul></li>").arg(i);
    }
    longList += QStringLiteral("</ol>");
    for (const QString& lead : {QString(), QStringLiteral("<ol><li>First</li><li>Second</li></ol>"),
                                QStringLiteral("<table><tr><td>Cell</td></tr></table>"), longList}) {
        SCOPED_TRACE(lead.left(40).toStdString());
        HtmlViewer viewer;
        viewer.resize(400, 300);
        viewer.show();
        const QString page = LongPage(QString(), QString(), lead);
        // The rewrite changes text all through the page, so a piece that missed it would show up
        // in the comparison with the prepared page.
        const auto prepare = [](const QString& html) {
            return QString(html).replace(QStringLiteral("Menus"), QStringLiteral("The menus"));
        };
        int loaded = 0;
        QObject::connect(&viewer, &HtmlViewer::PageLoaded, [&] { ++loaded; });
        viewer.LoadOutsidePage(page, prepare);

        // No event has been processed since the call, so nothing the worker delivers through the
        // event loop can have arrived yet.
        EXPECT_TRUE(viewer.IsLoadingPage());
        EXPECT_FALSE(HasLastWords(viewer));
        // An empty QTextDocument already counts one character, its closing paragraph separator, so
        // more than 1 means that the first piece is in.
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return viewer.document()->characterCount() > 1; }, 60000));
        // The start shows while the rest is still to come.
        EXPECT_TRUE(viewer.IsLoadingPage());
        EXPECT_FALSE(HasLastWords(viewer));
        // Waits for the signal itself and then checks the state, so PageLoaded must not leave the
        // viewer still marked as loading.
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return loaded == 1; }, 60000));
        EXPECT_FALSE(viewer.IsLoadingPage());
        if (lead == longList) {
            // Cut into lists of its own, it reads the same.
            QTextDocument atOnce;
            atOnce.setHtml(prepare(page));
            // A list cut between pieces becomes several list objects, so the HTML of the two
            // documents may differ; the plain text, which is what the reader sees, must not.
            EXPECT_EQ(FirstDifference(viewer.document()->toPlainText(), atOnce.toPlainText()), std::string());
        } else {
            EXPECT_EQ(FirstDifference(viewer.document()->toHtml(), ReadAtOnce(viewer, prepare(page))), std::string());
        }
        ASSERT_EQ(viewer.TemporaryPages().size(), 1);
        QFile file(viewer.TemporaryPages().first().filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The file holds the page after the rewrite, so it matches what is shown and not what was
        // passed in.
        EXPECT_EQ(QString::fromUtf8(file.readAll()), prepare(page));
    }
    EXPECT_TRUE(Told.isEmpty());
}

// One paragraph as long as a page is laid out in pieces too: it is cut into
// paragraphs that follow on, at spaces, with all of its text.
TEST_F(HTMLViewerTest, AParagraphAsLongAsAPageIsCutAtSpaces)
{
    QString words;
    // Everything goes into a single paragraph with only inline bold tags, so there is no block
    // boundary at which the page could be divided.
    for (int i = 0; words.size() < 3 * HtmlViewer::kAtOnceCharacters; ++i) {
        words += QStringLiteral("word%1 <b>bold</b> ").arg(i);
    }
    const QString page = QStringLiteral("<p style=\"margin-top:20px\">") + words
                         + QStringLiteral("end</p><p>After</p>");
    HtmlViewer viewer;
    viewer.LoadOutsidePage(page, {});
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !viewer.IsLoadingPage(); }, 60000));
    QTextDocument atOnce;
    atOnce.setHtml(page);
    // Each cut adds a paragraph break, which plain text gives as a newline, so newlines are
    // dropped on both sides. Spaces stay in the comparison: one lost at a cut would make it fail.
    EXPECT_EQ(FirstDifference(viewer.toPlainText().remove(QLatin1Char('\n')),
                              atOnce.toPlainText().remove(QLatin1Char('\n'))),
              std::string());
    int longest = 0;
    for (QTextBlock block = viewer.document()->begin(); block.isValid(); block = block.next()) {
        longest = std::max(longest, block.length());
        // The first block keeps the paragraph's own margin and the last one is the separate
        // "After" paragraph; the blocks between are continuations, where a margin would show as a
        // gap.
        if (block != viewer.document()->begin() && block.next().isValid()) {
            EXPECT_EQ(block.blockFormat().topMargin(), 0); // the paragraph goes on without a gap
        }
        // Together with the equal text above, this means that the space at a cut stays at the end
        // of the earlier block.
        EXPECT_FALSE(block.text().startsWith(QLatin1Char(' ')));
    }
    // Without cutting, one block would hold nearly the whole text; the bound shows that it was
    // really divided.
    EXPECT_LT(longest, 10000);
    EXPECT_EQ(viewer.document()->begin().blockFormat().topMargin(), 20);
    EXPECT_EQ(viewer.document()->lastBlock().text(), QStringLiteral("After"));
}

// A short page shows at once, as LoadTemporaryPage shows it.
TEST_F(HTMLViewerTest, AShortOutsidePageShowsAtOnce)
{
    HtmlViewer viewer;
    // The rewrite applies on the direct route too: the added paragraph appears on a line of its
    // own, with no wait for the event loop.
    viewer.LoadOutsidePage(QStringLiteral("<p>Short <b>notice</b></p>"),
                           [](const QString& html) { return html + QStringLiteral("<p>Added</p>"); });
    EXPECT_FALSE(viewer.IsLoadingPage());
    EXPECT_EQ(viewer.toPlainText(), QStringLiteral("Short notice\nAdded"));
    EXPECT_EQ(viewer.TemporaryPages().size(), 1);
}

// Nothing of a long hostile page runs, loads or shows as markup.
TEST_F(HTMLViewerTest, ALongHostilePageRunsNothingLoadsNothingAndShowsNoMarkup)
{
    TestSupport::LocalHttpServer server;
    ASSERT_TRUE(server.Listen());
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(Qt::red);
    const QString local = Path(QStringLiteral("home/local.png"));
    pixel.save(local);
    const QString head = QStringLiteral("<link rel=\"stylesheet\" href=\"%1\">").arg(server.Url("/style.css"));
    // The escaped tags in the last paragraph are ordinary text. They check that handing the page
    // over in pieces does not decode them once too often and turn them into bold type.
    const QString hostile = QStringLiteral("<script>document.write('ran')</script><img src=\"%1\"><img src=\"%2\">"
                                           "<p>&lt;b&gt;typed&lt;/b&gt;</p>")
                                .arg(server.Url(QStringLiteral("/remote.png")), QUrl::fromLocalFile(local).toString());
    HtmlViewer viewer;
    viewer.resize(400, 300);
    viewer.show();
    // The stylesheet link sits in the head and the rest near the end, so both the start and a late
    // piece carry something that must not load.
    viewer.LoadOutsidePage(LongPage(hostile, head), {});
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !viewer.IsLoadingPage(); }, 60000));
    viewer.grab();
    TestSupport::Spin(100);

    EXPECT_TRUE(server.Requests().isEmpty());
    const QString text = viewer.toPlainText();
    // Checked before the absences below, which would prove nothing if the page had stopped short
    // of the hostile part.
    EXPECT_TRUE(HasLastWords(viewer)) << text.right(300).toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("ran")));
    EXPECT_FALSE(text.contains(QStringLiteral("<p>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<b>typed</b>"))); // text that reads as markup stays text
    EXPECT_TRUE(viewer.document()->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(local)).isNull());
}

// A page given up, by a newer one or by the viewer going, never shows, and
// its worker's document goes with it.
TEST_F(HTMLViewerTest, AGivenUpPageNeverShows)
{
    auto viewer = std::make_unique<HtmlViewer>();
    viewer->LoadOutsidePage(LongPage(QStringLiteral("<p>The first page.</p>")), {});
    // Follows directly on the first call, with no events processed in between, so the first page
    // is still loading when it is replaced.
    viewer->LoadOutsidePage(LongPage(QStringLiteral("<p>The second page.</p>")), {});
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !viewer->IsLoadingPage(); }, 60000));
    // Gives results still queued from the abandoned page a chance to arrive, so that a late one
    // would be caught.
    TestSupport::Spin(50);
    EXPECT_FALSE(viewer->toPlainText().contains(QStringLiteral("The first page.")));
    EXPECT_TRUE(viewer->toPlainText().contains(QStringLiteral("The second page.")));

    viewer->LoadOutsidePage(LongPage(), {});
    // A short page shows at once while the long page's worker may still be running, so the worker
    // finishes after its page has lost its place.
    viewer->LoadTemporaryPage(QStringLiteral("<p>Short</p>"));
    TestSupport::Spin(50);
    // The viewer itself is no longer loading, so the count of running readers is the way to learn
    // that the abandoned worker has ended. Events are processed once more afterwards, in case its
    // last delivery was still queued.
    ASSERT_TRUE(TestSupport::WaitUntil([] { return HtmlViewer::PageReadersRunning() == 0; }, 60000));
    TestSupport::Spin(50);
    EXPECT_EQ(viewer->toPlainText(), QStringLiteral("Short"));

    viewer->LoadOutsidePage(LongPage(), {});
    // Destroys the viewer with its page still loading. The reader count is static, so it can be
    // asked for without a viewer, and reaching 0 shows that the worker ended by itself.
    viewer.reset();
    ASSERT_TRUE(TestSupport::WaitUntil([] { return HtmlViewer::PageReadersRunning() == 0; }, 60000));
    EXPECT_TRUE(PageFiles().isEmpty());
}

// Without a temporary folder the user is told and the viewer keeps its page.
TEST_F(HTMLViewerTest, ALongPageWithoutATemporaryFolderIsToldAndChangesNothing)
{
    HtmlViewer viewer;
    viewer.setHtml(QStringLiteral("<p>Before</p>"));
    FileSys->SetTemporaryFolderError(QStringLiteral("The temporary folder is not private to this user."));
    viewer.LoadOutsidePage(LongPage(), {});
    // The refusal comes within the call: loading has already ended and the message is recorded
    // without any wait.
    EXPECT_FALSE(viewer.IsLoadingPage());
    ASSERT_EQ(Told.size(), 1);
    EXPECT_TRUE(Told.at(0).startsWith(QStringLiteral("Could not load the page")));
    EXPECT_TRUE(viewer.toPlainText().contains(QStringLiteral("Before")));
}

namespace {

enum class LinkGoes { ToTheBrowser, ToTheHandler };

// A link's destination and its address as the click should deliver it, with character references
// decoded, so "&amp;" in the page is "&" here.
struct ExpectedLink {
    LinkGoes Goes;
    const char* Address;
};

// A page and every link Qt shows of it, in order.
struct LinkPage {
    const char* Name;
    const char* Html;
    // Lists only links that can be seen. The number is compared too, so a link inside a comment or
    // script that became visible would fail the test.
    std::vector<ExpectedLink> Links;
};

constexpr LinkGoes kBrowser = LinkGoes::ToTheBrowser;
constexpr LinkGoes kHandler = LinkGoes::ToTheHandler;

// The raw strings need the "~" delimiter because the markup itself contains a bracket followed by
// a quote, which would end a plain raw string. For script links and click handlers the expected
// address is the one given to open(), even where the href names another.
const LinkPage kLinkPages[] = {
    {"an ordinary link",
     R"~(<p><a href="https://example.org/ordinary">ordinary link</a></p>)~",
     {{kBrowser, "https://example.org/ordinary"}}},
    {"the link's own window",
     R"~(<p><a href="https://example.org/self" target="_self">own window</a></p>)~",
     {{kBrowser, "https://example.org/self"}}},
    {"a new window",
     R"~(<p><a target="_blank" href="https://example.org/blank?a=1&amp;b=2">new window</a></p>)~",
     {{kHandler, "https://example.org/blank?a=1&b=2"}}},
    {"a named window in upper case",
     R"~(<p><a href='https://example.org/named' TARGET=help>named window</a></p>)~",
     {{kHandler, "https://example.org/named"}}},
    {"a script address",
     R"~(<p><a href="javascript:window.open('https://example.org/script')">script link</a></p>)~",
     {{kHandler, "https://example.org/script"}}},
    {"a click handler that opens a window",
     R"~(<p><a href="https://example.org/fallback" onclick="window.open('https://example.org/click');)~"
     R"~(return false">click link</a></p>)~",
     {{kHandler, "https://example.org/click"}}},
    {"a click handler alone",
     R"~(<p><a onclick="open('https://example.org/handler')">handler alone</a></p>)~",
     {{kHandler, "https://example.org/handler"}}},
    {"a click handler's address in references",
     R"~(<p><a href="https://example.org/fallback" )~"
     R"~(onclick="window.open(&quot;https://example.org/q?a=1&amp;b=2&quot;)">referenced</a></p>)~",
     {{kHandler, "https://example.org/q?a=1&b=2"}}},
    {"a link written inside a script",
     R"~(<script>var s = '<a href="https://example.org/in-script" target="_blank">';</script>)~"
     R"~(<p><a href="https://example.org/after" target="_blank">after the script</a></p>)~",
     {{kHandler, "https://example.org/after"}}},
    {"a comment",
     R"~(<!-- <a href="https://example.org/commented">hidden</a> -->)~"
     R"~(<p><a href="https://example.org/after" target="_blank">after the comment</a></p>)~",
     {{kHandler, "https://example.org/after"}}},
    {"an unclosed comment",
     R"~(<p><a href="https://example.org/before" target="_blank">before the comment</a></p>)~"
     R"~(<!-- <p><a href="https://example.org/inside">inside</a></p>)~",
     {{kHandler, "https://example.org/before"}}},
    // The title's quote closes in the next link, whose text then links to
    // the first address; the last quote never closes.
    {"an unclosed quote",
     R"~(<p><a href="https://example.org/before" target="_blank">before the quote</a></p>)~"
     R"~(<p><a href="https://example.org/quoted" title="never closed>quoted</a></p>)~"
     R"~(<p><a href="https://example.org/later">later</a></p><p><a href='https://example.org/never>never</a></p>)~",
     {{kHandler, "https://example.org/before"}, {kBrowser, "https://example.org/quoted"}}},
    {"an unclosed script",
     R"~(<p><a href="https://example.org/before" target="_blank">before the script</a></p>)~"
     R"~(<script>var shown = 1; <p><a href="https://example.org/inside">inside</a></p>)~",
     {{kHandler, "https://example.org/before"}}},
    // Where the marker once read the page otherwise than Qt.
    {"two addresses, of which Qt takes the later",
     R"~(<p><a href="https://a.example/first" href="https://a.example/second" target="_blank">two addresses</a></p>)~",
     {{kHandler, "https://a.example/second"}}},
    {"a space after '<'",
     R"~(<p>< a href="https://example.org/spaced" target="_blank">spaced tag</a></p>)~",
     {{kHandler, "https://example.org/spaced"}}},
    {"a script closed by '/>'",
     R"~(<script src="x.js"/><p><a href="https://example.org/after" target="_blank">after the script</a></p>)~",
     {{kHandler, "https://example.org/after"}}},
    {"a comment after '< '",
     R"~(< !-- <script> --><p><a href="https://example.org/after" target="_blank">after the comment</a></p>)~",
     {{kHandler, "https://example.org/after"}}},
    {"a base target after the link",
     R"~(<p><a href="https://example.org/before">before the base</a></p><base target="_blank">)~"
     R"~(<p><a href="https://example.org/own" target="_self">own target</a></p>)~",
     {{kHandler, "https://example.org/before"}, {kBrowser, "https://example.org/own"}}},
    {"a target written with a reference",
     R"~(<p><a href="https://example.org/self" target="_&#115;elf">self by reference</a></p>)~",
     {{kBrowser, "https://example.org/self"}}},
    {"another object's open",
     R"~(<p><a href="https://example.org/menu" onclick="menu.open()">menu link</a></p>)~",
     {{kBrowser, "https://example.org/menu"}}},
    {"a link in the marks of a copied fragment",
     R"~(<p title='<!--StartFragment--><a href="https://example.org/fragment" target="_blank">)~"
     R"~(in the fragment</a>'>the fragment</p>)~",
     {{kHandler, "https://example.org/fragment"}}},
};

} // namespace

// Each link the viewer shows does what its page asks: one that asks for a new
// window goes to the owner's handler, which here gives no viewer, so nothing
// opens and no browser starts; an ordinary link opens in the browser as
// before. Pages are read at once and, made long, on the worker.
TEST_F(HTMLViewerTest, EveryLinkShownDoesWhatItsPageAsks)
{
    // One simulated desktop serves all rows, so its list of opened pages keeps growing and each
    // click is judged by what it adds.
    auto& desktop = TestSupport::FreshSim<Platform::DesktopActions, Platform::Sim::SimDesktopActions>();
    QString padding;
    while (padding.size() < 2 * HtmlViewer::kAtOnceCharacters) {
        // The padding has no links, so a row expects the same ones in both lengths, even where an
        // unclosed comment or script swallows the padding.
        padding += QStringLiteral("<p>More of the notice.</p>");
    }
    for (const LinkPage& row : kLinkPages) {
        for (const bool longPage : {false, true}) {
            SCOPED_TRACE(std::string(row.Name) + (longPage ? ", long page" : ", short page"));
            HtmlViewer viewer;
            QList<QUrl> asked;
            // Returning null means that no viewer takes the link. The handler must also be told
            // which viewer the click came from.
            viewer.SetNewWindowHandler([&](HtmlViewer* from, const QUrl& url) -> HtmlViewer* {
                EXPECT_EQ(from, &viewer);
                asked << url;
                return nullptr;
            });
            viewer.resize(500, 400);
            viewer.show();
            viewer.LoadOutsidePage(QString::fromUtf8(row.Html) + (longPage ? padding : QString()), {});
            // Confirms that the row took the intended route: the padded page is still loading
            // after the call, the short one is finished.
            EXPECT_EQ(viewer.IsLoadingPage(), longPage);
            ASSERT_TRUE(TestSupport::WaitUntil([&] { return !viewer.IsLoadingPage(); }, 60000));
            const QString before = viewer.toPlainText();

            const QList<TestSupport::ShownLink> links = TestSupport::ShownLinks(*viewer.document());
            // Must stop the test on a mismatch, because the loop below uses the same index for
            // both lists.
            ASSERT_EQ(links.size(), qsizetype(row.Links.size()));
            for (qsizetype i = 0; i < links.size(); ++i) {
                const ExpectedLink& expected = row.Links.at(size_t(i));
                SCOPED_TRACE(expected.Address);
                // Sizes are noted before the click so that only new entries are compared: with 3
                // pages opened earlier, mid(3) must hold exactly the one expected address.
                const qsizetype openedBefore = desktop.OpenedPages().size();
                const qsizetype askedBefore = asked.size();
                TestSupport::ClickText(viewer, links.at(i).Start, links.at(i).End);
                const QList<QUrl> address = {QUrl(QString::fromUtf8(expected.Address))};
                if (expected.Goes == kHandler) {
                    EXPECT_EQ(asked.mid(askedBefore), address);
                    // The other destination is checked as well, so a link that went both to the
                    // handler and to the browser would fail.
                    EXPECT_EQ(desktop.OpenedPages().size(), openedBefore);
                } else {
                    EXPECT_EQ(desktop.OpenedPages().mid(openedBefore), address);
                    EXPECT_EQ(asked.size(), askedBefore);
                }
            }
            // No click may replace or alter the page, whichever way its link went.
            EXPECT_EQ(viewer.toPlainText(), before);
        }
    }
    EXPECT_TRUE(Told.isEmpty());
}

// A handler that names a viewer hands it the link; without a handler a link
// that asks for a new window opens as any other, and a script link runs nothing.
TEST_F(HTMLViewerTest, AHandlersViewerTakesTheLinkAndWithoutAHandlerItOpensAsBefore)
{
    auto& desktop = TestSupport::FreshSim<Platform::DesktopActions, Platform::Sim::SimDesktopActions>();
    const QString page = QStringLiteral(
        "<p><a target=\"_blank\" href=\"https://example.org/blank?a=1&amp;b=2\">blank</a></p>"
        "<p><a href=\"javascript:window.open('https://example.org/script')\">script</a></p>");
    // Declared before the viewer whose handler returns it, so it is destroyed later and the
    // pointer stays valid as long as that handler can be called.
    HtmlViewer other;
    HtmlViewer handled;
    QList<QUrl> asked;
    handled.SetNewWindowHandler([&](HtmlViewer*, const QUrl& url) {
        asked << url;
        return &other;
    });
    HtmlViewer plain;
    // Both viewers get the same page and the same two clicks; they differ only in that one has a
    // handler.
    for (HtmlViewer* viewer : {&handled, &plain}) {
        viewer->resize(500, 400);
        viewer->show();
        viewer->LoadTemporaryPage(page);
        TestSupport::ClickLink(*viewer, QStringLiteral("blank"));
        TestSupport::ClickLink(*viewer, QStringLiteral("script"));
    }
    const QUrl blank(QStringLiteral("https://example.org/blank?a=1&b=2"));
    const QUrl script(QStringLiteral("https://example.org/script"));
    EXPECT_EQ(asked, (QList<QUrl>{blank, script}));
    // The first two entries come from the handled viewer, whose links the other viewer opened in
    // the browser. The third is the plain viewer's ordinary link; its script link adds nothing,
    // which is why "script" appears once.
    EXPECT_EQ(desktop.OpenedPages(), (QList<QUrl>{blank, script, blank}));
    EXPECT_TRUE(Told.isEmpty());
}
