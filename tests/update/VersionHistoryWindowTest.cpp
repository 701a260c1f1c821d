/*
 * Tests the version history window on two paths: opened by ProductWeb::ShowReleaseNotes, which
 * takes versionhistory.html from a simulated application bundle, or built directly by a test that
 * fills the viewer itself. The fixture gives the bundle a temporary folder, so a test decides
 * whether the page exists before it asks for the window. Message windows are answered by a handler
 * that records their headers, which is how a test sees that a missing page was reported. The tests
 * that build the window directly cover its size, the edit commands and the keys.
 */
#include "support/AppFixture.h"

#include "platform/sim/SimBundleInspector.h"
#include "update/ProductWeb.h"
#include "windows/messages/MessagePane.h"
#include "windows/messages/MessageWindowBase.h"

#include "controls/html/HtmlViewer.h"
#include "foundation/ProjectPictures.h"
#include "update/VersionHistoryWindow.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {

class VersionHistoryWindowTest : public TestSupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        mBundles = &TestSupport::FreshSim<Platform::BundleInspector, Platform::Sim::SimBundleInspector>();
        AnswerWith([this](QWidget* window) {
            if (auto* message = qobject_cast<MessageWindowBase*>(window)) {
                // Only message windows leave an entry, while PressOk is called for other windows
                // too. An empty mHeaders therefore means that no message was shown, not that no
                // window was answered.
                mHeaders << message->ctnMsgBox()->lblHeader()->text();
            }
            PressOk(window);
        });
    }

    // A bundle whose resources hold the page with that text, or no page.
    void ShipPage(const QString& text)
    {
        // The path is set even when no page is written, so the missing page is tested as a file
        // absent from an existing Resources folder, not as an absent bundle.
        mBundles->SetApplicationBundlePath(mRoot.filePath(QStringLiteral("Vantrel.app")));
        const QString resources = mRoot.filePath(QStringLiteral("Vantrel.app/Contents/Resources"));
        QDir().mkpath(resources);
        QFile page(QDir(resources).filePath(QStringLiteral("versionhistory.html")));
        if (text.isEmpty()) {
            // Empty text stands for no page. remove() just returns false when there is nothing to
            // delete, so this also works before a page was ever shipped.
            page.remove();
            return;
        }
        // A failed ASSERT leaves only this helper: the test is marked as failed, but its caller
        // carries on. On success the page is flushed and closed by the destructor of QFile, before
        // the caller asks for the window.
        ASSERT_TRUE(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
        page.write(text.toUtf8());
    }

    Platform::Sim::SimBundleInspector* mBundles = nullptr;
    QTemporaryDir mRoot;
    QStringList mHeaders;
};

TEST_F(VersionHistoryWindowTest, OneWindowShowsThePageAndAMissingPageIsTold)
{
    ShipPage(QStringLiteral("<p>Version 2.0: faster menus.</p>"));
    ProductWeb::ShowReleaseNotes();
    ASSERT_EQ(Open<VersionHistoryWindow>().size(), 1);
    VersionHistoryWindow* window = Open<VersionHistoryWindow>().first();
    EXPECT_EQ(window->htmlMessage()->toPlainText(), QStringLiteral("Version 2.0: faster menus."));

    // Asked again: the same window, the page not read again.
    ShipPage(QStringLiteral("<p>Version 3.0</p>"));
    ProductWeb::ShowReleaseNotes();
    // Comparing the list with the one pointer checks identity as well as number. A window closed
    // and built again would also give a size of 1.
    EXPECT_EQ(Open<VersionHistoryWindow>(), QList<VersionHistoryWindow*>{window});
    EXPECT_EQ(window->htmlMessage()->toPlainText(), QStringLiteral("Version 2.0: faster menus."));
    EXPECT_TRUE(mHeaders.isEmpty());

    // The page gone: the message, and the open window is left as it is.
    ShipPage(QString());
    ProductWeb::ShowReleaseNotes();
    // The whole list is compared, so a second message from this call would fail the test too.
    EXPECT_EQ(mHeaders, QStringList{QStringLiteral("Failed to locate the version history for this product.")});
    EXPECT_EQ(Open<VersionHistoryWindow>(), QList<VersionHistoryWindow*>{window});
    EXPECT_EQ(window->htmlMessage()->toPlainText(), QStringLiteral("Version 2.0: faster menus."));

    // Closed, then asked for with the page back: a new window reads it afresh.
    window->close();
    // Runs the deletes that closing left pending, so that the next request cannot come upon the
    // old window.
    FlushDeletes();
    ShipPage(QStringLiteral("<p>Version 3.0</p>"));
    ProductWeb::ShowReleaseNotes();
    ASSERT_EQ(Open<VersionHistoryWindow>().size(), 1);
    EXPECT_EQ(Open<VersionHistoryWindow>().first()->htmlMessage()->toPlainText(), QStringLiteral("Version 3.0"));
    EXPECT_EQ(Open<VersionHistoryWindow>().first()->size(), QSize(600, 400));
}

TEST_F(VersionHistoryWindowTest, TheShippedPageFillsAFloatingWindowAtEverySize)
{
    // Comes before the first use of the compiled-in page, which is named in two ways below: QFile
    // takes the form with :/ and QUrl the form with qrc:/.
    ProjectPictures::InitResources();
    ASSERT_TRUE(QFile::exists(QStringLiteral(":/versionhistory.html")));

    auto* window = new VersionHistoryWindow();
    window->htmlMessage()->LoadURL(QUrl(QStringLiteral("qrc:/versionhistory.html")));
    window->Show(QString(), false);

    EXPECT_EQ(window->windowTitle(), QStringLiteral("Version History"));
    EXPECT_EQ(window->Type(), WindowBase::kFloating);
    EXPECT_EQ(window->size(), QSize(600, 400));
    EXPECT_TRUE(window->htmlMessage()->toPlainText().contains(QStringLiteral("Version 1.0")));
    // Sizes the screen holds with the window's frame: a shown window is kept
    // on the screen once its frame is known, whenever that is.
    for (const QSize size : {QSize(600, 400), QSize(64, 64), QSize(760, 560)}) {
        window->resize(size);
        // Lets posted layout and resize events run before the geometry is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(window->size(), size);
        // The viewer's geometry is in window coordinates and rect() starts at 0,0, so equality
        // means that no margin is left on any side.
        EXPECT_EQ(window->htmlMessage()->geometry(), window->rect()) << size.width();
    }
    // Asks for less than the minimum in both directions: 10 by 10 ends as 64 by 64, the smallest
    // size the loop got unchanged.
    window->resize(10, 10);
    EXPECT_EQ(window->size(), QSize(64, 64));
}

TEST_F(VersionHistoryWindowTest, EditCommandsActOnTheViewerWhenItHasTheFocus)
{
    auto* window = new VersionHistoryWindow();
    window->htmlMessage()->setHtml(QStringLiteral("<p>Fixed the folder menus.</p>"));
    window->Show(QString(), false);
    // Known content, so that the text found later must come from the copy.
    QApplication::clipboard()->setText(QStringLiteral("before"));

    // Without the focus the commands are not the viewer's.
    window->htmlMessage()->clearFocus();
    EXPECT_FALSE(window->HandleMenuCommand(MenuCommand::EditCopy));

    // A widget has the focus only within the active window, so the window is activated before
    // setFocus. Without the focus the commands below would be refused, as the one above was.
    QApplication::setActiveWindow(window);
    window->htmlMessage()->setFocus();
    ASSERT_TRUE(window->htmlMessage()->hasFocus());
    EXPECT_TRUE(window->HandleMenuCommand(MenuCommand::EditSelectAll));
    EXPECT_TRUE(window->HandleMenuCommand(MenuCommand::EditCopy));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Fixed the folder menus."));
    // The page cannot be changed.
    EXPECT_TRUE(window->HandleMenuCommand(MenuCommand::EditCut));
    EXPECT_TRUE(window->HandleMenuCommand(MenuCommand::EditClear));
    // The text was still selected by EditSelectAll, so a cut or clear that took effect would have
    // left the page empty. Both commands count as handled all the same.
    EXPECT_EQ(window->htmlMessage()->toPlainText(), QStringLiteral("Fixed the folder menus."));
}

// The page is a named, read-only text with the keys from the start: Page
// Down and Down scroll a long page, and no key changes it.
TEST_F(VersionHistoryWindowTest, ThePageIsNamedAndScrollsByKeys)
{
    QString page;
    // Counts down, so that Version 1.60 heads the page, as the last check expects. Sixty releases
    // make the page taller than the window.
    for (int release = 60; release > 0; --release) {
        page += QStringLiteral("<h3>Version 1.%1</h3><p>Faster menus.</p>").arg(release);
    }
    auto* window = new VersionHistoryWindow();
    window->htmlMessage()->setHtml(page);
    window->Show(QString(), false);
    QCoreApplication::processEvents();
    HtmlViewer* viewer = window->htmlMessage();
    // The test has not set the focus: showing the window must give it to the viewer.
    EXPECT_EQ(window->focusWidget(), viewer);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(viewer);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("Version history"));
    EXPECT_TRUE(read->state().readOnly);

    QScrollBar* bar = viewer->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    for (const int key : {Qt::Key_PageDown, Qt::Key_Down, Qt::Key_End}) {
        const int before = bar->value();
        // One press of Down may only move a caret within the visible lines, so the key is repeated
        // until the page has to scroll.
        for (int i = 0; i < 20; ++i) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(viewer, &press);
        }
        EXPECT_GT(bar->value(), before) << key;
        if (key == Qt::Key_End) {
            // The caret's line at the end, within the page's margin.
            EXPECT_GE(bar->value(), bar->maximum() - viewer->fontMetrics().height());
        }
        // Back to the top, so that the next key has the page below it to scroll through.
        bar->setValue(0);
    }
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(viewer, &typed);
    EXPECT_FALSE(viewer->toPlainText().contains(QStringLiteral("aVersion")));
    EXPECT_TRUE(viewer->toPlainText().startsWith(QStringLiteral("Version 1.60")));
}

} // namespace
