#include "statusmenu/TrayMenuItem.h"
#include "support/EventLoop.h"
#include "support/StatusMenuFixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>

using namespace TestSupport;

namespace {

// Entries of the pixmap cache cost at least 1 kB each, and a full cache
// drops the least recently used first. Qt tells neither the count nor the
// kB, so the cache is filled with probes of 1 kB: whatever an opening adds
// to the cache, it drops as many probes.
constexpr int kProbes = 512;

class StatusMenuPaintCacheTest : public StatusMenuFixture {
protected:
    void SetUp() override
    {
        StatusMenuFixture::SetUp();
        // As the program's readable palette does: once the application's
        // palette is set, every new widget gets a palette of its own.
        mSaved = QApplication::palette();
        QPalette set = mSaved;
        set.setColor(QPalette::PlaceholderText, QColor(0x70, 0x71, 0x72));
        QApplication::setPalette(set);
        mLimit = QPixmapCache::cacheLimit();
        QPixmapCache::clear();
    }

    void TearDown() override
    {
        QPixmapCache::clear();
        QPixmapCache::setCacheLimit(mLimit);
        QApplication::setPalette(mSaved);
        StatusMenuFixture::TearDown();
    }

    // An opening: the menu built afresh, shown and drawn, with its App
    // Actions submenu, and the previous build's menus deleted.
    void OpenAndDraw()
    {
        for (QMenu* menu : {Build(), Submenu(StatusMenuItemTesting::CurrentMenu(), QStringLiteral("App Actions"))}) {
            ASSERT_TRUE(menu);
            Fill(menu);
            menu->popup(QPoint(40, 40));
            ASSERT_TRUE(WaitUntil([menu] { return menu->isVisible(); }));
            ASSERT_FALSE(menu->grab().isNull());
            menu->hide();
        }
        StatusMenuItem::Refresh();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QString Probe(int i) { return QStringLiteral("vantrel-test-probe-%1").arg(i); }

    static void FillWithProbes()
    {
        QPixmapCache::setCacheLimit(kProbes);
        QPixmap probe(4, 4);
        probe.fill(Qt::red);
        for (int i = 0; i < kProbes; ++i) {
            QPixmapCache::insert(Probe(i), probe);
        }
    }

    static int ProbesLeft()
    {
        int left = 0;
        QPixmap found;
        for (int i = 0; i < kProbes; ++i) {
            left += QPixmapCache::find(Probe(i), &found) ? 1 : 0;
        }
        return left;
    }

private:
    QPalette mSaved;
    int mLimit = 0;
};

TEST_F(StatusMenuPaintCacheTest, OpeningsAfterTheFirstAddNothingToThePixmapCache)
{
    Running(801, QStringLiteral("Calm"));
    Running(802, QStringLiteral("Busy"));
    Running(803, QStringLiteral("Quiet"))->NativeApplication->SetHidden(true);
    // Rows with a title colour of their own, each with its submenu's arrow
    // in App Actions.
    Flags.insert(802, 7);
    FillWithProbes();
    for (int i = 0; i < 3; ++i) {
        OpenAndDraw();
    }
    auto* busy = qobject_cast<TrayMenuItem*>(Find(StatusMenuItemTesting::CurrentMenu(), QStringLiteral("Busy")));
    ASSERT_TRUE(busy && busy->TitleColour.isValid());
    const int settled = ProbesLeft();
    // The openings drew through the cache, and left room in it.
    ASSERT_LT(settled, kProbes);
    ASSERT_GT(settled, kProbes / 2);
    for (int i = 0; i < 60; ++i) {
        OpenAndDraw();
    }
    EXPECT_EQ(ProbesLeft(), settled) << "1 kB probes left of " << kProbes << " after 3 openings: " << settled;
}

} // namespace
