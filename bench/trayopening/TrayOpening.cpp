// Each opening of the tray menu with the program's real tray back end,
// against a plain QMenu built at each click, on the display and session bus
// it is started on (bench/tray-opening starts it once beside an XEmbed tray
// and once beside a StatusNotifierItem host).
//
// An opening is what a click on the icon runs once its request comes due
// (the 1 ms the request waits is the same on every desktop and not timed):
// the tray item asks whether a tray is there, takes the catalogue's snapshot
// (pins resolved on real desktop entries, running applications from a
// simulated workspace; the desktop's windows from the X server), builds the
// menu, reads the icon's place and pops the menu up there. It is timed to
// the menu's first paint and its close. The plain QMenu gets the same rows
// as the program's menu shows them then (texts, icons, separators, check
// marks, shortcuts, submenus with the rows they hold by then) in the same
// menu style, built at the same click and popped up at the same place, which
// it reads at the click as the program does (a click on a tray icon tells
// no place; on an XEmbed tray the icon's place is one X round trip). The
// goal is on the opening; the build alone (with the menu's size), as earlier
// figures were taken, is shown beside it. 0, 20 and 200 pins, a quarter of
// them running, and half as many running applications that are not pinned.
#include "catalog/ApplicationCatalog.h"
#include "catalog/ApplicationCatalogState.h"
#include "platform/Backends.h"
#include "platform/ServiceSlot.h"
#include "platform/linux/widgets/QtStatusBar.h"
#include "platform/linux/xcb/LinuxApplicationControl.h"
#include "platform/linux/xcb/XcbTraySelection.h"
#include "platform/sim/SimWorkspace.h"
#include "statusmenu/ScrollingMenuStyle.h"
#include "statusmenu/StatusMenuItem.h"
#include "statusmenu/StatusMenuParts.h"
#include "statusmenu/TrayStatusItem.h"
#include "support/BenchRatio.h"
#include "support/DesktopEntries.h"
#include "support/DrainEvents.h"
#include "trayicon/TrayIconImage.h"

#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr double kOpeningGoal = 1.2;
constexpr int kMostPins = 200;
constexpr int kPaintWaitMs = 3000;

QIcon OpeningIcon(int number)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor::fromHsv((number * 37) % 360, 160, 200));
    return QIcon(pixmap);
}

const QList<QIcon>& OpeningIcons()
{
    static const QList<QIcon> icons = [] {
        QList<QIcon> made;
        for (int i = 0; i < 16; ++i) {
            made.append(OpeningIcon(i));
        }
        return made;
    }();
    return icons;
}

// The workspace of the size being measured; the catalogue sees one.
class OpeningWorkspace final : public Platform::Workspace {
public:
    Platform::Sim::SimWorkspace* Current = nullptr;

    bool RunningApplications(QList<RunningApplicationRef>& applications, QString& error) override
    {
        return Current->RunningApplications(applications, error);
    }
    RunningApplicationRef CurrentApplication() override { return Current->CurrentApplication(); }
    int AddObserver(Observer observer) override { return Current->AddObserver(std::move(observer)); }
    void RemoveObserver(int id) override { Current->RemoveObserver(id); }
    QIcon IconForFile(const QString& path) override { return Current->IconForFile(path); }
};

// What the plain menu is given: the rows of the program's menu as shown.
struct Row {
    QString Text;
    QIcon Icon;
    bool Separator = false;
    bool Enabled = true;
    bool Checkable = false;
    bool Checked = false;
    QKeySequence Shortcut;
    bool Submenu = false;
    QString SubmenuTitle;
    QList<Row> SubmenuRows;
};

QList<Row> RowsOf(const QMenu* menu)
{
    QList<Row> rows;
    for (const QAction* action : menu->actions()) {
        Row row;
        row.Separator = action->isSeparator();
        row.Text = action->text();
        row.Icon = action->icon();
        row.Enabled = action->isEnabled();
        row.Checkable = action->isCheckable();
        row.Checked = action->isChecked();
        row.Shortcut = action->shortcut();
        if (const QMenu* submenu = action->menu()) {
            row.Submenu = true;
            row.SubmenuTitle = submenu->title();
            row.SubmenuRows = RowsOf(submenu);
        }
        rows.append(row);
    }
    return rows;
}

int CountRows(const QList<Row>& rows)
{
    int count = 0;
    for (const Row& row : rows) {
        count += 1 + CountRows(row.SubmenuRows);
    }
    return count;
}

// In the program's menu style: a menu taller than the screen scrolls, as
// the program's does, rather than opening more columns.
void FillPlainMenu(QMenu* menu, const QList<Row>& rows)
{
    menu->setStyle(ScrollingMenuStyle::Shared());
    for (const Row& row : rows) {
        if (row.Separator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(row.Icon, row.Text);
        action->setEnabled(row.Enabled);
        if (row.Checkable) {
            action->setCheckable(true);
            action->setChecked(row.Checked);
        }
        if (!row.Shortcut.isEmpty()) {
            action->setShortcut(row.Shortcut);
        }
        if (row.Submenu) {
            auto* submenu = new QMenu(row.SubmenuTitle, menu);
            FillPlainMenu(submenu, row.SubmenuRows);
            action->setMenu(submenu);
        }
    }
}

struct Desktop {
    QTemporaryDir Folder;
    OpeningWorkspace* Workspace = nullptr;
    ApplicationEntryList AllPins;
    std::map<int, std::unique_ptr<Platform::Sim::SimWorkspace>> Workspaces;
    std::map<int, QList<Row>> Rows;
    Platform::Linux::QtStatusBar* Bar = nullptr;
};

Desktop& TheDesktop()
{
    static Desktop desktop;
    return desktop;
}

// The applications of one size: the first `pins` entries pinned, every
// fourth of them running, and pins / 2 entries after the most pins running
// unpinned.
std::unique_ptr<Platform::Sim::SimWorkspace> WorkspaceOf(const QString& folder, int pins)
{
    auto workspace = std::make_unique<Platform::Sim::SimWorkspace>();
    qint64 pid = 1000;
    auto run = [&](int number) {
        const QString path = Bench::WriteDesktopEntry(folder, number);
        auto application = workspace->AddApplication(pid++, path,
                                                     QStringLiteral("org.example.App%1.desktop").arg(number),
                                                     QStringLiteral("Application %1").arg(number));
        application->SetIcon(OpeningIcons().at(number % OpeningIcons().size()));
    };
    for (int i = 0; i < pins; ++i) {
        const QString path = Bench::WriteDesktopEntry(folder, i);
        workspace->SetIcon(path, OpeningIcons().at(i % OpeningIcons().size()));
        if (i % 4 == 0) {
            run(i);
        }
    }
    for (int i = 0; i < pins / 2; ++i) {
        run(kMostPins + i);
    }
    return workspace;
}

// The applications, the pins and the catalogue on them; the status menu with
// the real tray back end, following the XEmbed tray selection as the program
// does; the icon is in the tray and the answer settled before anything is
// measured.
void Prepare()
{
    static const bool prepared = [] {
        Platform::InstallSimulatedBackends();
        Desktop& desktop = TheDesktop();
        const QString folder = desktop.Folder.path() + QStringLiteral("/applications");
        Bench::UseDesktopDataFolder(desktop.Folder.path());
        // What the menu asks of the desktop's windows, on the display.
        Platform::ServiceSlot<Platform::ApplicationControl>::Install(
            std::make_unique<Platform::Linux::LinuxApplicationControl>());
        for (int pins : {0, 20, kMostPins}) {
            desktop.Workspaces[pins] = WorkspaceOf(folder, pins);
        }
        auto workspace = std::make_unique<OpeningWorkspace>();
        desktop.Workspace = workspace.get();
        desktop.Workspace->Current = desktop.Workspaces[0].get();
        Platform::ServiceSlot<Platform::Workspace>::Install(std::move(workspace));
        ApplicationCatalog::Load();
        for (int i = 0; i < kMostPins; ++i) {
            desktop.AllPins.append(Bench::DesktopEntryRecord(Bench::WriteDesktopEntry(folder, i), i, false));
        }

        std::shared_ptr<Platform::Linux::XcbTraySelection> selection = Platform::Linux::XcbTraySelection::Connect();
        auto tray = std::make_unique<Platform::Linux::QtStatusBar>(
            [selection] { return selection && selection->HasOwner(); });
        desktop.Bar = tray.get();
        Platform::ServiceSlot<Platform::StatusBar>::Install(std::move(tray));
        QElapsedTimer waited;
        waited.start();
        while (!(desktop.Bar->AnswerKnown() && desktop.Bar->IsAvailable()) && waited.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        if (!desktop.Bar->IsAvailable()) {
            std::fprintf(stderr, "no tray on this display and bus\n");
            std::exit(1);
        }
        // The figures are printed just before the program ends.
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        // An icon for the tray to show, so the menu pops up at it.
        struct BenchParts final : StatusMenuParts {
            TrayIconImageRef DefaultImage(double points) override
            {
                QImage pixels(36, 36, QImage::Format_ARGB32_Premultiplied);
                pixels.fill(QColor(40, 110, 200));
                return std::make_shared<TrayIconImage>(pixels, QSizeF(points, points), false);
            }
        };
        static BenchParts parts;
        StatusMenuItem::InstallParts(&parts);
        const QString refused = StatusMenuItem::CreateMenu();
        if (!refused.isEmpty()) {
            std::fprintf(stderr, "the tray icon could not be made: %s\n", qPrintable(refused));
            std::exit(1);
        }
        // The icon leaves the tray before the application object goes.
        qAddPostRoutine([] { StatusMenuItem::RemoveMenu(); });
        // The tray embeds and places the icon.
        waited.restart();
        while (waited.elapsed() < 500) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }();
    Q_UNUSED(prepared);
}

// The catalogue and workspace of one size.
void UseSize(int pins)
{
    Desktop& desktop = TheDesktop();
    desktop.Workspace->Current = desktop.Workspaces.at(pins).get();
    ApplicationCatalog::State().mPins = desktop.AllPins.mid(0, pins);
}

// Delivers events until the menu has painted; false when it does not within
// the wait.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(QMenu* menu)
        : mMenu(menu)
    {
        menu->installEventFilter(this);
    }
    ~FirstPaint() override
    {
        if (mMenu) {
            mMenu->removeEventFilter(this);
        }
    }
    bool Wait()
    {
        QElapsedTimer waited;
        waited.start();
        while (!mPainted && waited.elapsed() < kPaintWaitMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        return mPainted;
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        mPainted = mPainted || (watched == mMenu && event->type() == QEvent::Paint);
        return false;
    }

private:
    QPointer<QMenu> mMenu;
    bool mPainted = false;
};

// Where the program pops its menu up: at the icon's corner.
QPoint PopupPlace()
{
    TrayStatusItem* item = StatusMenuItem::eStatusItem();
    const Platform::StatusBarItem::Placement placement = item->TrayItem()->Geometry();
    return placement.Area.isValid() ? placement.Area.toRect().bottomLeft() : QCursor::pos();
}

// One opening of the program's menu, to its first paint and close; the menu
// it showed, or null.
QMenu* OpenProgramMenu()
{
    TrayStatusItem* item = StatusMenuItem::eStatusItem();
    item->ShowMenu();
    QMenu* menu = item->OpenMenu();
    if (!menu) {
        return nullptr;
    }
    FirstPaint paint(menu);
    if (!paint.Wait()) {
        menu->hide();
        return nullptr;
    }
    return menu;
}

const QList<Row>& RowsOfSize(int pins)
{
    Desktop& desktop = TheDesktop();
    auto found = desktop.Rows.find(pins);
    if (found == desktop.Rows.end()) {
        UseSize(pins);
        QMenu* menu = OpenProgramMenu();
        if (!menu) {
            std::fprintf(stderr, "the menu did not show\n");
            std::exit(1);
        }
        found = desktop.Rows.emplace(pins, RowsOf(menu)).first;
        menu->hide();
        Bench::DrainEvents();
        std::printf("%d pins: %d rows in the menu as first shown\n", pins, CountRows(found->second));
    }
    return found->second;
}

void BM_TrayOpening(benchmark::State& state)
{
    Prepare();
    const int pins = int(state.range(0));
    RowsOfSize(pins);
    UseSize(pins);
    Bench::DrainEvents();
    for (auto _ : state) {
        QMenu* menu = OpenProgramMenu();
        if (!menu) {
            state.SkipWithError("the menu did not show");
            break;
        }
        menu->hide();
        Bench::DrainEvents();
    }
}

void BM_FreshQMenu(benchmark::State& state)
{
    Prepare();
    const QList<Row>& rows = RowsOfSize(int(state.range(0)));
    Bench::DrainEvents();
    for (auto _ : state) {
        auto* menu = new QMenu(QStringLiteral("Vantrel"));
        FillPlainMenu(menu, rows);
        menu->popup(PopupPlace());
        FirstPaint paint(menu);
        if (!paint.Wait()) {
            state.SkipWithError("the plain menu did not show");
            break;
        }
        menu->hide();
        menu->deleteLater();
        Bench::DrainEvents();
    }
}

// The build alone, as a click would start it, with the menu's size.
void BM_TrayMenuBuild(benchmark::State& state)
{
    Prepare();
    const int pins = int(state.range(0));
    RowsOfSize(pins);
    UseSize(pins);
    Bench::DrainEvents();
    for (auto _ : state) {
        QMenu* menu = StatusMenuItem::BuildCurrentMenu();
        if (!menu) {
            state.SkipWithError("no menu: the tray went away");
            break;
        }
        benchmark::DoNotOptimize(menu->sizeHint());
        Bench::DrainEvents();
    }
}

void BM_FreshQMenuBuild(benchmark::State& state)
{
    Prepare();
    const QList<Row>& rows = RowsOfSize(int(state.range(0)));
    Bench::DrainEvents();
    for (auto _ : state) {
        auto* menu = new QMenu(QStringLiteral("Vantrel"));
        FillPlainMenu(menu, rows);
        benchmark::DoNotOptimize(menu->sizeHint());
        menu->deleteLater();
        Bench::DrainEvents();
    }
}

} // namespace

// Interleaved repetitions of each size; the medians are compared.
static void AtEveryOpeningSize(benchmark::internal::Benchmark* bench)
{
    bench->Arg(0)->Arg(20)->Arg(kMostPins)->Repetitions(31)->ReportAggregatesOnly(true);
    bench->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_TrayOpening)->Apply(AtEveryOpeningSize);
BENCHMARK(BM_FreshQMenu)->Apply(AtEveryOpeningSize);
BENCHMARK(BM_TrayMenuBuild)->Apply(AtEveryOpeningSize);
BENCHMARK(BM_FreshQMenuBuild)->Apply(AtEveryOpeningSize);
static const bool kOpeningRatiosRegistered = [] {
    for (const char* pins : {"0", "20", "200"}) {
        Bench::AddRatio(std::string("BM_TrayOpening/") + pins, std::string("BM_FreshQMenu/") + pins, kOpeningGoal);
    }
    // The build alone is shown beside: the goal is on the opening as a
    // user meets it.
    for (const char* pins : {"0", "20", "200"}) {
        Bench::AddRatio(std::string("BM_TrayMenuBuild/") + pins, std::string("BM_FreshQMenuBuild/") + pins, 0);
    }
    return true;
}();
