/*
 * Checks which picture the tray icon gets for a stored choice and a tray geometry, and when that
 * picture is made anew. Tests store a choice, through SelectText or by seeding the raw setting,
 * and then ask CurrentImage for the result; a null fallback leaves the default to the program.
 * Images are held by shared pointers, so comparing two of them tells whether the kept image was
 * reused, while comparing pixels tells whether two drawings look alike. The tests of the icon on
 * show first build the status menu and then read the image from it.
 */
#include "TrayIconFixture.h"

namespace {

using TestSupport::IconRecord;
using TestSupport::PlistValue;
using TestSupport::WaitUntil;
using namespace TrayIconController;

const QString kIconKey = QStringLiteral("MenuBarIcon");
using Placement = Platform::StatusBarItem::Placement;

Placement Tray(double height)
{
    return {QRectF(1000, 0, height, height), 1.0, 1440};
}

class TrayIconStatusImageTest : public TestSupport::TrayIconFixture {
protected:
    // The image the tray icon shows now.
    static TrayIconImageRef Shown() { return StatusMenuItem::eStatusItem()->Image(); }
};

TEST_F(TrayIconStatusImageTest, TheDefaultChoiceGivesTheFallbackItself)
{
    const auto fallback = std::make_shared<TrayIconImage>(QImage(4, 4, QImage::Format_ARGB32), QSizeF(4, 4), true);
    EXPECT_EQ(CurrentImage(fallback), fallback);
    const TrayIconImageRef own = CurrentImage(nullptr);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->Points(), QSizeF(18, 18));
    EXPECT_TRUE(own->IsTemplate());
}

TEST_F(TrayIconStatusImageTest, TheImageIsKeptUntilTheGeometryChanges)
{
    auto* tray = CreateStatusMenu();
    tray->SetGeometry(Tray(22), false);
    ASSERT_TRUE(SelectText(QStringLiteral("A")));
    const TrayIconImageRef first = CurrentImage(nullptr);
    // The picture is two points lower than the tray: 22 gives 20 here, and 24 gives 22 in the
    // burst test.
    EXPECT_EQ(first->Points().height(), 20.0);
    EXPECT_EQ(CurrentImage(nullptr), first);

    tray->SetGeometry({QRectF(1000, 0, 22.00005, 22.00005), 1.0, 1440}, false);
    EXPECT_EQ(CurrentImage(nullptr), first);
    tray->SetGeometry(Tray(22.5), false);
    EXPECT_EQ(CurrentImage(nullptr), first) << "the same whole device pixels";
    tray->SetGeometry(Tray(23), false);
    const TrayIconImageRef second = CurrentImage(nullptr);
    EXPECT_NE(second, first);

    // The geometry is still 23 here, so it is the refresh alone that drops the kept image.
    RefreshAppearance();
    EXPECT_NE(CurrentImage(nullptr), second);
}

TEST_F(TrayIconStatusImageTest, AStoredSymbolThisSystemLacksShowsTheFallbackAndKeepsTheSetting)
{
    const PlistValue stored = IconRecord(QStringLiteral("s"), QStringLiteral("symbol"),
                                         QStringLiteral("no.such.symbol"));
    Seed(kIconKey, stored);
    const auto fallback = std::make_shared<TrayIconImage>(QImage(4, 4, QImage::Format_ARGB32), QSizeF(4, 4), true);
    EXPECT_EQ(CurrentImage(fallback), fallback);
    EXPECT_EQ(StatusText(), QStringLiteral("The saved icon is unavailable on this Linux version. Its setting has been "
                                           "kept and the default icon is shown."));
    EXPECT_EQ(SelectedKind(), QStringLiteral("symbol"));
    EXPECT_EQ(CurrentImage(fallback), fallback);
    EXPECT_EQ(Raw(kIconKey), stored);
}

// A file written by an earlier version stays as it is: that version reads
// it back, and this one shows its picture.
TEST_F(TrayIconStatusImageTest, AStoredEarlierSymbolKeyShowsItsPictureAndStaysAsStored)
{
    const PlistValue stored = IconRecord(QStringLiteral("s"), QStringLiteral("symbol"), QStringLiteral("gearshape"));
    Seed(kIconKey, stored);
    const auto fallback = std::make_shared<TrayIconImage>(QImage(4, 4, QImage::Format_ARGB32), QSizeF(4, 4), true);
    const TrayIconImageRef shown = CurrentImage(fallback);
    ASSERT_TRUE(shown);
    EXPECT_NE(shown, fallback);
    // The stored key "gearshape" must be drawn as the key "preferences-system" is, so the expected
    // pixels come from a choice made with that key at size 18.
    const TrayIconChoice now(QStringLiteral("s"), QStringLiteral("symbol"), QStringLiteral("preferences-system"),
                             QString(), QString());
    const TrayIconImageRef drawn = NativeForChoice(&now, 18);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(shown->Pixels(), drawn->Pixels());
    EXPECT_EQ(StatusText(), QString());
    EXPECT_EQ(Raw(kIconKey), stored);
}

TEST_F(TrayIconStatusImageTest, ABurstOfGeometryChangesRefreshesTheTrayIconOnceTheMenuIsClosed)
{
    auto* tray = CreateStatusMenu();
    ASSERT_TRUE(SelectText(QStringLiteral("A")));
    StatusMenuItem::UpdateMenuBarIcon();
    const TrayIconImageRef before = Shown();
    // No geometry has been set yet, so the text is drawn at 18 points; the later 22 can then come
    // only from a refresh.
    ASSERT_EQ(before->Points().height(), 18.0);

    // While the menu is open nothing changes; right after, it does.
    TrayStatusItem* item = StatusMenuItem::eStatusItem();
    item->ShowMenu();
    ASSERT_TRUE(item->IsTracking());
    tray->SetGeometry(Tray(22));
    tray->SetGeometry(Tray(23));
    tray->SetGeometry(Tray(24));
    Settle();
    EXPECT_EQ(Shown(), before);
    item->OpenMenu()->hide();
    // The refresh comes through the event loop after the menu is hidden, so the test waits for it.
    // The height of 22 below belongs to the last of the three geometries, 24.
    ASSERT_TRUE(WaitUntil([&] { return Shown() != before; }));
    EXPECT_EQ(Shown()->Points().height(), 22.0);

    // An unchanged geometry sets nothing new; a cancelled refresh runs not.
    const TrayIconImageRef after = Shown();
    tray->SetGeometry(Tray(24));
    Settle();
    EXPECT_EQ(Shown(), after);
    // A height of 30 would give a new picture, but the pending refresh is cancelled before Settle
    // lets it run.
    tray->SetGeometry(Tray(30));
    CancelGeometryRefresh();
    Settle();
    EXPECT_EQ(Shown(), after);
}

TEST_F(TrayIconStatusImageTest, ChoosingATextChangesTheTrayIcon)
{
    auto* tray = CreateStatusMenu();
    // The icon is compared as pixels at a fixed 18 by 18, so a new icon object with the same look
    // would not pass.
    const QImage before = tray->Image().pixmap(QSize(18, 18)).toImage();
    ASSERT_TRUE(SelectText(QStringLiteral("🚀")));
    StatusMenuItem::UpdateMenuBarIcon();
    EXPECT_NE(tray->Image().pixmap(QSize(18, 18)).toImage(), before);
}

} // namespace
