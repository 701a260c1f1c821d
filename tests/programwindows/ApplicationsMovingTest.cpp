#include "programwindows/ApplicationsFixture.h"
#include "programwindows/applications/ApplicationChooser.h"
#include "programwindows/applications/ApplicationsLayout.h"
#include "programwindows/applications/ApplicationsTableDelegate.h"

#include "controls/Canvas.h"
#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/TabPanel.h"
#include "controls/segmented/SegmentedButton.h"
#include "core/DebugLog.h"
#include "foundation/DualPicture.h"
#include "platform/sim/SimFileDialogs.h"
#include "support/EventLoop.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QTabBar>
#include <QTimer>

using namespace TestSupport;

namespace {

class ApplicationsMovingTest : public ApplicationsFixture {
protected:
    // A, a separator, a folder pin F and a file pin f.txt, in that order.
    void PinFourKinds()
    {
        ASSERT_TRUE(ApplicationCatalog::AddFile(MakeFolder(QStringLiteral("A"))));
        ApplicationCatalog::AddSeparator();
        ASSERT_TRUE(ApplicationCatalog::AddFile(MakeFolder(QStringLiteral("F"))));
        ASSERT_TRUE(ApplicationCatalog::AddFile(MakeFile(QStringLiteral("f.txt"))));
        Window->ReloadApplications(QString());
    }

    // The key as the list gets it from the keyboard.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(Pinned(), &press);
    }

    QString StoredOrder() const { return StoredPinTitles().join(QLatin1Char(',')); }
};

// Each step starts from where the one before it left the pins.
TEST_F(ApplicationsMovingTest, CtrlUpAndDownMoveTheSelectionAsADragWouldAndStoreIt)
{
    PinFourKinds();
    ASSERT_EQ(StoredOrder(), QStringLiteral("A,Separator,F,f.txt"));
    struct Step {
        QList<int> Selected;
        Qt::Key Key;
        const char* Stored; // null: nothing to move, no request
    };
    // clang-format off
    const QList<Step> steps = {
        {{0}, Qt::Key_Up, nullptr},                          // the first row
        {{3}, Qt::Key_Down, nullptr},                        // the last row
        {{0}, Qt::Key_Down, "Separator,A,F,f.txt"},          // across the separator
        {{2}, Qt::Key_Up, "Separator,F,A,f.txt"},            // a folder pin
        {{3}, Qt::Key_Up, "Separator,F,f.txt,A"},            // a file pin
        {{0}, Qt::Key_Down, "F,Separator,f.txt,A"},          // the separator itself
        {{2, 3}, Qt::Key_Up, "F,f.txt,A,Separator"},         // a block moves whole
        {{2, 3}, Qt::Key_Down, nullptr},                     // ... and not past the end
    };
    // clang-format on
    for (const Step& step : steps) {
        Select(step.Selected);
        Press(step.Key);
        if (!step.Stored) {
            EXPECT_FALSE(IsPending(QStringLiteral("CommitRequestedReorder"))) << StoredOrder().toStdString();
            continue;
        }
        ASSERT_TRUE(Fire(QStringLiteral("CommitRequestedReorder"))) << step.Stored;
        EXPECT_EQ(StoredOrder(), QString::fromUtf8(step.Stored));
        EXPECT_EQ(Pinned()->SelectedRowIndexes().size(), step.Selected.size()) << "the moved rows stay selected";
    }
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(QLatin1Char('\n')).toStdString();

    // Saved as a drag is: the stored menu, read again, has the new order.
    State().mPins.clear();
    ApplicationCatalog::Load();
    EXPECT_EQ(StoredOrder(), QStringLiteral("F,f.txt,A,Separator"));

    // A plain arrow only moves the cursor; the excluded list has no order.
    Select({1});
    Press(Qt::Key_Up, Qt::NoModifier);
    EXPECT_FALSE(IsPending(QStringLiteral("CommitRequestedReorder")));
    Window->tabApplications()->setCurrentIndex(1);
    EXPECT_FALSE(Window->List_KeyDown(QStringLiteral("ctrl+up")));
    EXPECT_FALSE(IsPending(QStringLiteral("CommitRequestedReorder")));
}

TEST_F(ApplicationsMovingTest, UndoPutsBackTheOrderBeforeAMoveOrADrag)
{
    PinFourKinds();
    EXPECT_FALSE(Window->CanUndoReorder());
    EXPECT_FALSE(Window->HandleMenuCommand(MenuCommand::EditUndo)) << "nothing to undo is passed on";

    Select({3});
    Press(Qt::Key_Up);
    ASSERT_TRUE(Fire(QStringLiteral("CommitRequestedReorder")));
    ASSERT_EQ(StoredOrder(), QStringLiteral("A,Separator,f.txt,F"));
    EXPECT_TRUE(Window->CanUndoReorder());
    Select({0});
    EXPECT_TRUE(Window->HandleMenuCommand(MenuCommand::EditUndo));
    EXPECT_EQ(StoredOrder(), QStringLiteral("A,Separator,F,f.txt"));
    EXPECT_EQ(SelectedNames(), QStringList{"f.txt"}) << "the row that moved back is selected";
    EXPECT_FALSE(Window->CanUndoReorder()) << "one step";

    // A drag is undone the same way.
    Select({0});
    ASSERT_TRUE(Pinned()->DragReorderRows(4));
    ASSERT_TRUE(Fire(QStringLiteral("CommitRequestedReorder")));
    ASSERT_EQ(StoredOrder(), QStringLiteral("Separator,F,f.txt,A"));
    EXPECT_TRUE(Window->HandleMenuCommand(MenuCommand::EditUndo));
    EXPECT_EQ(StoredOrder(), QStringLiteral("A,Separator,F,f.txt"));

    // A pin added since makes the old order meaningless: nothing to undo.
    Select({0});
    Press(Qt::Key_Down);
    ASSERT_TRUE(Fire(QStringLiteral("CommitRequestedReorder")));
    ASSERT_TRUE(ApplicationCatalog::AddFile(MakeFolder(QStringLiteral("G"))));
    EXPECT_FALSE(Window->CanUndoReorder());
    EXPECT_FALSE(Window->HandleMenuCommand(MenuCommand::EditUndo));
    EXPECT_EQ(StoredOrder(), QStringLiteral("Separator,A,F,f.txt,G"));
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ApplicationsMovingTest, TheRowsContextMenuMovesToo)
{
    PinFourKinds();
    Window->show();
    Window->ReloadApplications(QString());
    const auto menuAt = [this](int row, QMenu* menu) {
        Select({row});
        const int y = Pinned()->visualRect(Pinned()->model()->index(row, 0)).center().y();
        return Window->ConstructItemMenu(menu, Pinned(), 10, y);
    };
    const auto captions = [](const QMenu& menu) {
        QStringList texts;
        for (const QAction* action : menu.actions()) {
            if (!action->isSeparator()) {
                texts.append(action->text());
            }
        }
        return texts;
    };
    QMenu first;
    ASSERT_TRUE(menuAt(0, &first));
    EXPECT_FALSE(captions(first).contains(QStringLiteral("Move Up")));
    EXPECT_TRUE(captions(first).contains(QStringLiteral("Move Down")));

    QMenu third;
    ASSERT_TRUE(menuAt(2, &third));
    QAction* up = nullptr;
    for (QAction* action : third.actions()) {
        if (action->text() == QLatin1String("Move Up")) {
            up = action;
        }
    }
    ASSERT_NE(up, nullptr) << captions(third).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(up->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Up));
    bool handled = false;
    Window->List_ContextualMenuItemSelected(up, &handled);
    EXPECT_TRUE(handled);
    ASSERT_TRUE(Fire(QStringLiteral("CommitRequestedReorder")));
    EXPECT_EQ(StoredOrder(), QStringLiteral("A,F,Separator,f.txt"));
}

// The window hears the workspace while it is open: a status changes without
// the window coming to the front again.
TEST_F(ApplicationsMovingTest, StatusesFollowTheRunningApplicationsWhileTheWindowIsOpen)
{
    const QString notes = MakeApp(QStringLiteral("Notes.app"), QStringLiteral("org.test.notes"),
                                  QStringLiteral("Notes"));
    Pin(notes);
    const int observers = Workspace->ObserverCount();
    Window->show();
    Window->ReloadApplications(QString());
    ASSERT_EQ(CellText(Pinned(), 0, QStringLiteral("status")), QStringLiteral("Closed"));
    const int reloads = Window->ReloadCount();

    const auto running = Run(4711, notes, QStringLiteral("org.test.notes"), QStringLiteral("Notes"));
    Workspace->Send(Platform::WorkspaceEvent::Launched, running);
    Workspace->Send(Platform::WorkspaceEvent::Activated, running);
    ASSERT_TRUE(Fire(QStringLiteral("FollowRunningApplications")));
    EXPECT_FALSE(IsPending(QStringLiteral("FollowRunningApplications"))) << "a burst of events reloads once";
    EXPECT_EQ(Window->ReloadCount(), reloads + 1);
    EXPECT_NE(CellText(Pinned(), 0, QStringLiteral("status")), QStringLiteral("Closed"));

    Workspace->RemoveApplication(running);
    Workspace->Send(Platform::WorkspaceEvent::Terminated, running);
    ASSERT_TRUE(Fire(QStringLiteral("FollowRunningApplications")));
    EXPECT_EQ(CellText(Pinned(), 0, QStringLiteral("status")), QStringLiteral("Closed"));

    // Closed, the window hears nothing more.
    Window->close();
    EXPECT_EQ(Workspace->ObserverCount(), observers);
}

TEST_F(ApplicationsMovingTest, ASelectedRowsIconStandsOnThePlainBackground)
{
    const QString notes = MakeApp(QStringLiteral("Notes.app"), QStringLiteral("org.test.notes"),
                                  QStringLiteral("Notes"));
    // An icon of the highlight's own colour.
    const QColor highlight = Pinned()->palette().color(QPalette::Active, QPalette::Highlight);
    QPixmap blue(32, 32);
    blue.fill(highlight);
    Workspace->SetIcon(notes, QIcon(blue));
    Pin(notes);
    Window->show();
    Window->ReloadApplications(QString());
    Select({0});
    Pinned()->setFocus();
    const int column = Pinned()->horizontalHeader()->logicalIndex(
        static_cast<int>(Pinned()->ColumnForIdentifier(QStringLiteral("name"))));
    const QRect cell = Pinned()->visualRect(Pinned()->model()->index(0, column));
    const QImage shot = Pinned()->viewport()->grab().toImage();
    const QRectF picture = ApplicationsTableDelegate::PictureFrame(cell).translated(cell.topLeft());
    // Just outside the icon's edge, on each side.
    const QColor base = Pinned()->palette().color(QPalette::Base);
    for (const QPointF& at :
         {QPointF(picture.left() - 1, picture.center().y()), QPointF(picture.right() + 1, picture.center().y())}) {
        EXPECT_EQ(shot.pixelColor(at.toPoint()).rgb(), base.rgb()) << at.x() << "," << at.y();
    }
    EXPECT_EQ(shot.pixelColor(picture.center().toPoint()).rgb(), highlight.rgb()) << "the icon as it is";
    // Away from the icon the row keeps its highlight.
    EXPECT_NE(shot.pixelColor(QPoint(cell.left() + 1, cell.top() + 1)).rgb(), base.rgb());
}

TEST_F(ApplicationsMovingTest, AnEntryTheDesktopKeepsFromMenusIsRefusedWithItsReason)
{
    const auto entry = [this](const char* file, bool application, bool hidden, bool noDisplay) {
        const QString path = MakeApp(QLatin1String(file), QStringLiteral("org.test.") + QLatin1String(file),
                                     QStringLiteral("XTerm"));
        Platform::BundleInfo info = Bundles->Inspect(path);
        info.IsBundle = application;
        info.Hidden = hidden;
        info.NoDisplay = noDisplay;
        info.BackgroundOnly = hidden || noDisplay;
        Bundles->SetBundleInfo(path, info);
        return path;
    };
    struct Case {
        QString Path;
        const char* Says;
    };
    const QList<Case> cases = {
        {entry("nodisplay.app", true, false, true), "is marked NoDisplay"},
        {entry("hidden.app", true, true, false), "is marked Hidden"},
        {entry("link.app", false, false, false), "is not an application"},
    };
    for (const Case& c : cases) {
        Shown.clear();
        Window->mPendingPaths = {c.Path};
        Window->ProcessPendingPins();
        ASSERT_EQ(Shown.size(), 1) << c.Says;
        EXPECT_TRUE(Shown.first().contains(QLatin1String(c.Says))) << Shown.first().toStdString();
        EXPECT_TRUE(StoredPinTitles().isEmpty());
    }
    // One the desktop lists is pinned as before.
    Window->mPendingPaths = {
        MakeApp(QStringLiteral("Notes.app"), QStringLiteral("org.test.notes"), QStringLiteral("Notes"))};
    Shown.clear();
    Window->ProcessPendingPins();
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(StoredPinTitles(), QStringList{"Notes"});
}

TEST_F(ApplicationsMovingTest, TheChooserShowsInstalledApplicationsByNameAndIconAndPinsTheChosen)
{
    const QString xterm = MakeApp(QStringLiteral("debian-xterm.app"), QStringLiteral("debian-xterm.desktop"),
                                  QStringLiteral("XTerm"));
    const QString calc = MakeApp(QStringLiteral("calc.app"), QStringLiteral("calc.desktop"), QStringLiteral("calc"));
    const QString helper = MakeApp(QStringLiteral("helper.app"), QStringLiteral("helper.desktop"),
                                   QStringLiteral("Helper"));
    Platform::BundleInfo background = Bundles->Inspect(helper);
    background.NoDisplay = true;
    background.BackgroundOnly = true;
    Bundles->SetBundleInfo(helper, background);
    QPixmap red(24, 24);
    red.fill(Qt::red);
    Workspace->SetIcon(xterm, QIcon(red));

    const QList<ApplicationChooser::Choice> choices = ApplicationChooser::InstalledChoices();
    QStringList names;
    for (const ApplicationChooser::Choice& choice : choices) {
        names.append(choice.Name);
    }
    EXPECT_EQ(names, (QStringList{"calc", "XTerm"})) << "by name, whatever the case; no helper";

    ApplicationChooser chooser;
    const auto shown = [&chooser] {
        QStringList rows;
        for (int row = 0; row < chooser.List()->count(); ++row) {
            if (!chooser.List()->item(row)->isHidden()) {
                rows.append(chooser.List()->item(row)->text());
            }
        }
        return rows;
    };
    EXPECT_EQ(shown(), (QStringList{"calc", "XTerm"}));
    ASSERT_EQ(chooser.List()->count(), 2);
    EXPECT_FALSE(chooser.List()->item(1)->icon().isNull()) << "XTerm's icon";
    EXPECT_EQ(chooser.List()->item(1)->icon().pixmap(24).toImage().pixelColor(12, 12), QColor(Qt::red));
    chooser.Filter()->setText(QStringLiteral("xt"));
    EXPECT_EQ(shown(), QStringList{"XTerm"});
    EXPECT_EQ(chooser.ChosenPaths(), QStringList{xterm}) << "the one match is taken by Return";
    // Selected, its icon is drawn as it is, not in the highlight's tint.
    chooser.show();
    const QRect row = chooser.List()->visualItemRect(chooser.List()->item(1));
    const QImage shot = chooser.List()->viewport()->grab().toImage();
    int redPixels = 0;
    for (int x = row.left(); x < row.left() + 40; ++x) {
        redPixels += shot.pixelColor(x, row.center().y()) == QColor(Qt::red) ? 1 : 0;
    }
    EXPECT_GE(redPixels, 10) << "pure red across the icon";

    // Through the Add menu: the chooser opens, XTerm is chosen and pinned.
    QTimer::singleShot(0, [] {
        auto* open = qobject_cast<ApplicationChooser*>(QApplication::activeModalWidget());
        ASSERT_NE(open, nullptr);
        open->Filter()->setText(QStringLiteral("XTerm"));
        open->accept();
    });
    Window->RequestChooseInstalledApplications();
    ASSERT_TRUE(Fire(QStringLiteral("ChooseApplications")));
    EXPECT_EQ(StoredPinTitles(), QStringList{"XTerm"});
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(QLatin1Char('\n')).toStdString();
}

// The open panel gets no prompt: Qt's panel shows one as a line under its
// file types, where "Add" stood alone.
TEST_F(ApplicationsMovingTest, TheOpenPanelHasNoStrayLine)
{
    auto& dialogs = FreshSim<Platform::FileDialogs, Platform::Sim::SimFileDialogs>();
    Window->RequestChooseApplications(false);
    ASSERT_TRUE(Fire(QStringLiteral("ChooseApplications")));
    ASSERT_EQ(dialogs.OpenRequests().size(), 1);
    EXPECT_EQ(dialogs.OpenRequests().first().Message, QString());
    EXPECT_EQ(dialogs.OpenRequests().first().Title, QStringLiteral("Choose Files"));
}

TEST_F(ApplicationsMovingTest, TheTabListHasAName)
{
    Window->show();
    // The tab list itself says the current tab's name; its container names both.
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(Window->tabApplications());
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->text(QAccessible::Name), QStringLiteral("Menu items"));
}

// Each control is as high as its content: the development check that the
// window runs as it opens finds nothing to log.
TEST_F(ApplicationsMovingTest, OpeningLogsNoControlOfTheWrongHeight)
{
    DebugLogging::ClearDebugLog();
    Window->show();
    QStringList wrong;
    for (const QString& line : DebugLogging::LogLines()) {
        if (line.contains(QLatin1String("pixels high"))) {
            wrong.append(line);
        }
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
}

// Laid out by Qt's layouts, the window keeps the shape it had on its fixed
// grid (the pixels at the desktop's font are the e2e run's to compare), and
// fits a screen at twice the scale.
TEST_F(ApplicationsMovingTest, TheLayoutKeepsTheUsualShapeAndShrinksToFit)
{
    ASSERT_TRUE(ApplicationCatalog::AddFile(MakeFolder(QStringLiteral("A"))));
    Window->show();
    Window->ReloadApplications(QString());
    Select({0});
    QWidget* content = Window->centralWidget();
    ASSERT_GE(content->width(), 700) << "the test screen is smaller than thought";
    const auto frame = [content](QWidget* control) {
        return QRect(control->mapTo(content, QPoint(0, 0)), control->size());
    };
    const QRect tabs = frame(Window->tabApplications());
    const QRect inspector = frame(Window->panInspector());
    const QRect actions = frame(Window->segListActions());
    EXPECT_EQ(tabs.topLeft(), QPoint(20, 20));
    EXPECT_EQ(inspector, QRect(content->width() - 300, 28, 280, content->height() - 48))
        << "its 280-point column, 8 lower than the tabs";
    EXPECT_EQ(tabs.right() + 1 + 20, inspector.left());
    EXPECT_EQ(actions.left(), 20);
    EXPECT_EQ(actions.bottom(), inspector.bottom()) << "on the inspector's bottom line";
    EXPECT_EQ(actions.height(), 24);
    EXPECT_EQ(actions.top() - tabs.bottom() - 1, 22);
    // The inspector's grid: the icon at its corner, the values in one column
    // 88 points in, the label field 16 under the identifier.
    EXPECT_EQ(frame(Window->cvsApplicationIcon()).topLeft(), inspector.topLeft() + QPoint(8, 8));
    const QRect identifier = frame(Window->lblApplicationIdentifier());
    const QRect field = frame(Window->txtMenuLabel());
    EXPECT_EQ(frame(Window->cvsApplicationStatus()).left(), identifier.left());
    EXPECT_EQ(field.left(), identifier.left());
    EXPECT_EQ(field.right(), inspector.right() - 8);
    EXPECT_EQ(field.top(), identifier.bottom() + 1 + 16);
    EXPECT_GE(identifier.left() - inspector.left(), 88);

    // A name too long for its line stays one line high and ends in "…".
    ASSERT_TRUE(ApplicationCatalog::AddFile(MakeFile(QString(120, QLatin1Char('n')) + QStringLiteral(".txt"))));
    Window->ReloadApplications(QString());
    Select({1});
    QLabel* name = Window->lblApplicationName();
    EXPECT_EQ(name->height(), static_cast<int>(QFontMetricsF(name->font()).height()));

    // The window asks for no more than a 1280 by 800 screen at twice the
    // scale has (640 by 400 points, with room for a panel and the frame).
    const QSize least = Window->minimumSize().expandedTo(Window->minimumSizeHint());
    EXPECT_LE(least.width(), 600);
    EXPECT_LE(least.height(), 360);
}

} // namespace
