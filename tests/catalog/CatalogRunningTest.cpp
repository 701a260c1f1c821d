/*
 * Checks how a running application becomes a catalog row. EntryForRunning builds the row,
 * LaunchTokenFor turns the launch date into the text that ends the row's StableID, and
 * ApplyRunningState carries the state of such a row over to a pin.
 */
#include "support/CatalogFixture.h"

#include <QLocale>
#include <QPixmap>

namespace {

using namespace ApplicationCatalog;

class CatalogRunning : public TestSupport::CatalogFixture {};

TEST_F(CatalogRunning, LaunchTokensHaveSixDecimalsWhateverTheLocale)
{
    // German writes a decimal comma, so formatting by the default locale would give "12,500000".
    // The default holds for the whole process and is put back before the test ends.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString app = MakeApp(QStringLiteral("Clock.app"), QStringLiteral("org.example.clock"));
    auto clock = Run(10, app, QStringLiteral("org.example.clock"), QStringLiteral("Clock"));
    const struct {
        std::optional<double> date;
        const char* token;
    } cases[] = {{12.5, "12.500000"},
                 {1000.0, "1000.000000"},
                 {1712345678.25, "1712345678.250000"},
                 {std::nullopt, ""}};
    for (const auto& c : cases) {
        clock->SetLaunchDate(c.date);
        EXPECT_EQ(LaunchTokenFor(clock), QString::fromLatin1(c.token));
    }
    QLocale::setDefault(QLocale::c());
    // The last case left the clock without a launch date, so the token is empty and the id ends in
    // a bare colon after the process id.
    EXPECT_EQ(EntryForRunning(clock)->StableID, QStringLiteral("running:") + app + QStringLiteral(":10:"));
    EXPECT_TRUE(LaunchTokenFor(nullptr).isEmpty());
}

TEST_F(CatalogRunning, RunningRowsNameOneInstanceAtItsRealPath)
{
    const QString real = MakeApp(QStringLiteral("Real/Viewer.app"), QStringLiteral("org.example.viewer"));
    const QString link = Path(QStringLiteral("Viewer.app"));
    // Both processes are started through the link, yet their rows must carry the path it leads to.
    ASSERT_TRUE(QFile::link(real, link));
    auto first = Run(20, link, QStringLiteral("org.example.viewer"), QStringLiteral("Viewer"));
    auto second = Run(21, link, QStringLiteral("org.example.viewer"), QString());
    first->SetActive(true);
    second->SetHidden(true);

    const ApplicationEntryRef a = EntryForRunning(first);
    const ApplicationEntryRef b = EntryForRunning(second);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->BundlePath, real);
    // The path is the same for both, so the process id has to keep the rows apart.
    EXPECT_NE(a->StableID, b->StableID);
    EXPECT_TRUE(a->IsRunning && a->IsActive && !a->IsHidden && !a->IsPinned);
    EXPECT_TRUE(b->IsHidden);
    EXPECT_EQ(a->Title, QStringLiteral("Viewer"));
    EXPECT_EQ(b->Title, QStringLiteral("Viewer.app")); // the file's own name, suffix and all
    EXPECT_EQ(a->NativeApplication, first);

    // Relaunched with the same process id: another launch date, another row.
    const QString before = a->StableID;
    // Moving the date by five seconds changes the token and with it the id, although path and
    // process id stay as they were.
    first->SetLaunchDate(first->LaunchDate().value_or(0) + 5);
    EXPECT_NE(EntryForRunning(first)->StableID, before);

    // No entry, or one that was deleted: no row.
    EXPECT_EQ(EntryForRunning(Run(22, QString(), QString(), QStringLiteral("Loose"))), nullptr);
    EXPECT_EQ(EntryForRunning(Run(23, Path(QStringLiteral("Gone.app")), QString(), QStringLiteral("Gone"))), nullptr);
}

TEST_F(CatalogRunning, APinTakesOnlyTheRunningState)
{
    const QString app = MakeApp(QStringLiteral("Paint.app"), QStringLiteral("org.example.paint"));
    const ApplicationEntryRef running = EntryForRunning(
        Run(30, app, QStringLiteral("org.example.paint"), QStringLiteral("Paint")));
    auto pin = std::make_shared<ApplicationEntry>();
    pin->StableID = QStringLiteral("pin:A");
    pin->IsPinned = true;
    pin->Title = QStringLiteral("My Paint");
    QPixmap pixmap(2, 2);
    pin->Icon = QIcon(pixmap);
    ApplyRunningState(pin, running);
    EXPECT_EQ(pin->StableID, QStringLiteral("pin:A"));
    EXPECT_EQ(pin->Title, QStringLiteral("My Paint"));
    EXPECT_EQ(pin->ProcessID, 30);
    EXPECT_EQ(pin->LaunchToken, running->LaunchToken);
    // The icon is taken over even when it is null, so the pin loses the pixmap it had. Its id and
    // title remain its own.
    EXPECT_TRUE(pin->Icon.isNull()); // the running row had none

    auto separator = std::make_shared<ApplicationEntry>();
    separator->IsSeparator = true;
    ApplyRunningState(separator, running);
    EXPECT_FALSE(separator->IsRunning);
    auto folder = pin->Copy();
    // The copy was made after the pin took the running state, so the flag is cleared first to show
    // whether the next call sets it.
    folder->IsRunning = false;
    // The folder flag is set on the source row: a folder on that side stops the transfer as well.
    running->IsFolder = true;
    ApplyRunningState(folder, running);
    EXPECT_FALSE(folder->IsRunning);
}

} // namespace
