#include "controls/html/HtmlViewer.h"
#include "core/DebugLog.h"
#include "platform/DesktopActions.h"
#include "platform/sim/SimDesktopActions.h"
#include "support/EventLoop.h"
#include "support/FilesFixture.h"
#include "support/LocalHttpServer.h"

#include <QDir>
#include <QTextDocument>

#include <memory>

namespace {

class HTMLViewerTest : public TestSupport::FilesFixture {
protected:
    void SetUp() override
    {
        FilesFixture::SetUp();
        HtmlViewer::SetMessageSink([this](const QString& text) { Told << text; });
    }
    void TearDown() override
    {
        HtmlViewer::SetMessageSink({});
        FilesFixture::TearDown();
    }

    QStringList PageFiles() const
    {
        return QDir(Path(QStringLiteral("tmp"))).entryList({QStringLiteral("BVKTemp-*.html")}, QDir::Files);
    }

    QStringList Told;
};

} // namespace

TEST_F(HTMLViewerTest, PagesAreWrittenForTheUserAloneAndGoWithTheViewer)
{
    auto viewer = std::make_unique<HtmlViewer>();
    viewer->LoadTemporaryPage(QStringLiteral("<p>First page</p>"));
    viewer->LoadTemporaryPage(QStringLiteral("<p>Second page</p>"));

    EXPECT_EQ(PageFiles().size(), 2);
    ASSERT_EQ(viewer->TemporaryPages().size(), 2);
    for (const QFileInfo& page : viewer->TemporaryPages()) {
        EXPECT_TRUE(page.fileName().startsWith(QStringLiteral("BVKTemp-")));
        // Owner, group and others; the "user" bits depend on who runs the test.
        const int ownerGroupOther = 0x7077;
        EXPECT_EQ(QFile::permissions(page.filePath()) & ownerGroupOther,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    EXPECT_TRUE(viewer->toPlainText().contains(QStringLiteral("Second page")));

    // One file already gone, one that cannot be removed: the other still goes,
    // the failure is logged with its path.
    QFile::remove(viewer->TemporaryPages().at(0).filePath());
    const QString kept = viewer->TemporaryPages().at(1).filePath();
    viewer->LoadTemporaryPage(QStringLiteral("<p>Third</p>"));
    const QString third = viewer->TemporaryPages().at(2).filePath();
    QFile::setPermissions(Path(QStringLiteral("tmp")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    viewer.reset();
    QFile::setPermissions(Path(QStringLiteral("tmp")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QStringList log = GlobalMethods::DebugLog();
    if (QFile::exists(third)) {
        // Not running as a user whom permissions bind.
        EXPECT_TRUE(log.contains(QStringLiteral("Failed to delete temporary HTML file at: ") + third));
        EXPECT_TRUE(log.contains(QStringLiteral("Failed to delete temporary HTML file at: ") + kept));
        QFile::remove(third);
        QFile::remove(kept);
    }
    EXPECT_TRUE(PageFiles().isEmpty());
    EXPECT_TRUE(Told.isEmpty());
}

TEST_F(HTMLViewerTest, WithoutATemporaryFolderTheUserIsToldAndNothingChanges)
{
    HtmlViewer viewer;
    viewer.setHtml(QStringLiteral("<p>Before</p>"));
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
    viewer.grab();
    TestSupport::Spin(200);

    EXPECT_TRUE(server.Requests().isEmpty());
    EXPECT_FALSE(viewer.toPlainText().contains(QStringLiteral("ran")));
    EXPECT_TRUE(
        viewer.document()
            ->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(Path(QStringLiteral("home/local.png"))))
            .isNull());

    emit viewer.anchorClicked(QUrl(QStringLiteral("https://example.org/notes")));
    emit viewer.anchorClicked(QUrl(QStringLiteral("http://example.org/plain")));
    emit viewer.anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
    emit viewer.anchorClicked(QUrl(QStringLiteral("javascript:alert(1)")));
    EXPECT_EQ(desktop.OpenedPages(), (QList<QUrl>{QUrl(QStringLiteral("https://example.org/notes"))}));
}
