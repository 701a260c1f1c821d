#include "support/AppFixture.h"

#include "controls/html/HTMLViewerBVK.h"
#include "foundation/ProjectPictures.h"
#include "update/wndVersionHistory.h"

#include <QClipboard>
#include <QFile>

namespace {

class VersionHistoryWindowTest : public TestSupport::AppFixture {};

TEST_F(VersionHistoryWindowTest, TheShippedPageFillsAFloatingWindowAtEverySize)
{
    ProjectPictures::InitResources();
    ASSERT_TRUE(QFile::exists(QStringLiteral(":/versionhistory.html")));

    auto* window = new wndVersionHistory();
    window->htmlMessage()->LoadURL(QUrl(QStringLiteral("qrc:/versionhistory.html")));
    window->Show(QString(), false);

    EXPECT_EQ(window->windowTitle(), QStringLiteral("Version History"));
    EXPECT_EQ(window->Type(), WindowBVK::kFloating);
    EXPECT_EQ(window->size(), QSize(600, 400));
    EXPECT_TRUE(window->htmlMessage()->toPlainText().contains(QStringLiteral("Version 1.0")));
    for (const QSize size : {QSize(600, 400), QSize(64, 64), QSize(900, 700)}) {
        window->resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->size(), size);
        EXPECT_EQ(window->htmlMessage()->geometry(), window->rect()) << size.width();
    }
    window->resize(10, 10);
    EXPECT_EQ(window->size(), QSize(64, 64));
}

TEST_F(VersionHistoryWindowTest, EditCommandsActOnTheViewerWhenItHasTheFocus)
{
    auto* window = new wndVersionHistory();
    window->htmlMessage()->setHtml(QStringLiteral("<p>Fixed the folder menus.</p>"));
    window->Show(QString(), false);
    QApplication::clipboard()->setText(QStringLiteral("before"));

    // Without the focus the commands are not the viewer's.
    window->htmlMessage()->clearFocus();
    EXPECT_FALSE(window->HandleMenuCommandBVK(QStringLiteral("EditCopy")));

    QApplication::setActiveWindow(window);
    window->htmlMessage()->setFocus();
    ASSERT_TRUE(window->htmlMessage()->hasFocus());
    EXPECT_TRUE(window->HandleMenuCommandBVK(QStringLiteral("EditSelectAll")));
    EXPECT_TRUE(window->HandleMenuCommandBVK(QStringLiteral("EditCopy")));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Fixed the folder menus."));
    // The page cannot be changed.
    EXPECT_TRUE(window->HandleMenuCommandBVK(QStringLiteral("EditCut")));
    EXPECT_TRUE(window->HandleMenuCommandBVK(QStringLiteral("EditClear")));
    EXPECT_EQ(window->htmlMessage()->toPlainText(), QStringLiteral("Fixed the folder menus."));
}

} // namespace
