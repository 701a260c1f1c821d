/*
 * Builds the window's controls, connects their signals and later brings them into use. The
 * constructor creates everything but the toolbar's items; InitializeControls then sets mReady,
 * sets up columns, sort order and toolbar, and enables the actions. Until then, list and action
 * updates return at once. Most accessors find their control by object name, so those names tie
 * creation and lookup together. RefreshAppearance takes the toolbar down, builds it again and
 * forces a list update with new pictures.
 */
#include "programwindows/processes/ProcessesWindow.h"

#include "controls/PlainTextLabel.h"
#include "controls/ProgressWheel.h"
#include "controls/SeparatorLine.h"
#include "controls/ValueCheckbox.h"
#include "controls/toolbar/ToolbarAppearance.h"
#include "controls/toolbar/ToolbarController.h"
#include "controls/toolbar/ToolbarItemSpec.h"
#include "programwindows/info/FittedLabel.h"
#include "programwindows/processes/ProcessSearchField.h"
#include "programwindows/processes/ProcessTableView.h"
#include "statusmenu/MenuSymbols.h"

#include <QBoxLayout>
#include <QHeaderView>

#include <algorithm>

const QString ProcessesWindow::kLayoutName = QStringLiteral("ProcessesColumns");

namespace {

// Returns the control with its own type, so that creation and naming fit in one expression. The
// name must equal the one its accessor searches for, or that accessor returns null.
template <class Control>
Control* PlacedControl(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

} // namespace

ProcessesWindow::ProcessesWindow(QWidget* parent)
    : WindowBase(parent)
{
    setWindowTitle(QStringLiteral("Processes"));
    SetType(kDocument);
    resize(900, 560);
    setMinimumSize(660, 360);
    setMaximumSize(32000, 32000);
    // The controls exist from here on, but mReady is still false, so UpdateProcesses and
    // UpdateActions do nothing before InitializeControls has run.
    CreateControls();
}

void ProcessesWindow::CreateControls()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("ProcessesContent"));
    setCentralWidget(content);
    content->installEventFilter(this);

    auto* toolbar = PlacedControl(new ToolbarController(this), "xToolbar");
    connect(toolbar, &ToolbarController::RequestToolbarDetails, this, &ProcessesWindow::xToolbar_RequestToolbarDetails);
    connect(toolbar, &ToolbarController::Action, this, &ProcessesWindow::xToolbar_Action);

    // The search and Show All above the table, the status line below it.
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(20, 16, 20, 0);
    top->setSpacing(20);
    column->addLayout(top);

    auto* search = PlacedControl(new ProcessSearchField(content), "srchProcesses");
    search->setMinimumWidth(160);
    // At least 26 pixels, more where the style asks for it: a hint of 22 gives 26, a hint of 32
    // gives 32.
    search->setFixedHeight(std::max(26, search->sizeHint().height()));
    // The stretch of 1 gives the search field the spare width; the checkbox beside it has a
    // stretch of 0.
    top->addWidget(search, 1);
    search->setPlaceholderText(QStringLiteral("Search name, PID, or path"));
    // A reader says the placeholder's words, as the field shows them.
    search->setAccessibleName(search->placeholderText());
    connect(search, &ProcessSearchField::TextChanged, this, &ProcessesWindow::srchProcesses_TextChanged);

    auto* showAll = PlacedControl(new ValueCheckbox(QStringLiteral("Show All Processes"), content),
                                  "chkShowAllProcesses");
    showAll->setMinimumWidth(220);
    top->addWidget(showAll, 0, Qt::AlignVCenter);
    showAll->setToolTip(QStringLiteral("Include background and system processes."));
    connect(showAll, &ValueCheckbox::ValueChanged, this, &ProcessesWindow::chkShowAllProcesses_ValueChanged);

    column->addSpacing(16);
    auto* table = PlacedControl(new ProcessTableView(content), "lstProcesses");
    table->setMinimumHeight(120);
    column->addWidget(table, 1);
    mTable = table;
    mList = new ProcessListModel(table);
    // Setting the model gives the view a new selection model, so the selectionChanged connection
    // below must come after this line.
    table->setModel(mList);
    table->installEventFilter(this);
    // Qt delivers mouse events of a scrolling view to its viewport and key events to the view
    // itself, so the filter has to watch both.
    table->viewport()->installEventFilter(this);
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ProcessesWindow::lstProcesses_SelectionChanged);
    // The index holds the model's column, while the handler is given the position on screen. If
    // the user drags the second column to the front, logical 1 becomes visual 0. The header click
    // below is converted in the same way.
    connect(table, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        lstProcesses_DoublePressed(index.row(), lstProcesses()->horizontalHeader()->visualIndex(index.column()));
    });
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        lstProcesses_ColumnHeaderPressed(lstProcesses()->horizontalHeader()->visualIndex(logical));
    });

    auto* separator = PlacedControl(new SeparatorLine(content), "sepStatus");
    separator->setFixedHeight(1);
    column->addWidget(separator);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(20, 11, 16, 11);
    bottom->setSpacing(0);
    column->addLayout(bottom);
    // lblStatus() looks for a PlainTextLabel, which finds this label only as long as FittedLabel
    // derives from that class. The same holds for lblRefreshState. The text here stands until the
    // first UpdateStatus replaces it.
    auto* status = PlacedControl(new FittedLabel(QStringLiteral("Loading processes\u2026"), content), "lblStatus");
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status->setMinimumWidth(180);
    bottom->addWidget(status, 1, Qt::AlignVCenter);
    bottom->addSpacing(20);
    auto* refreshState = PlacedControl(new FittedLabel(QStringLiteral("Live"), content), "lblRefreshState");
    refreshState->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    refreshState->setTextInteractionFlags(Qt::TextSelectableByMouse);
    refreshState->setMinimumWidth(176);
    bottom->addWidget(refreshState, 0, Qt::AlignVCenter);
    bottom->addSpacing(12);
    auto* wheel = PlacedControl(new ProgressWheel(content), "prgRefreshing");
    wheel->setFixedSize(16, 16);
    // The wheel shows only while a refresh takes long; its room stays.
    QSizePolicy keep = wheel->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    wheel->setSizePolicy(keep);
    bottom->addWidget(wheel, 0, Qt::AlignVCenter);
    // Hidden from the start; UpdateStatus shows it once ConfirmBusy has found a refresh still
    // running.
    wheel->setVisible(false);

    setTabOrder(search, showAll);
    setTabOrder(showAll, table);

    AddMenuHandler(MenuCommand::EditFind, [this] { return EditFind_Action(); });
    // The table holds only the rows that pass the search and Show All, so this selects those and
    // no hidden process.
    AddMenuHandler(MenuCommand::EditSelectAll, [this] {
        lstProcesses()->selectAll();
        return true;
    });
    AddMenuHandler(MenuCommand::EditCopy, [this] {
        CopySelectedRows();
        return true;
    });
}

// findChild searches all levels below the window, so it reaches the controls inside the content
// widget as well as the toolbar, which is a direct child. It returns null when no child has both
// the name and the type.
ToolbarController* ProcessesWindow::xToolbar() const
{
    return findChild<ToolbarController*>(QStringLiteral("xToolbar"));
}

ProcessSearchField* ProcessesWindow::srchProcesses() const
{
    return findChild<ProcessSearchField*>(QStringLiteral("srchProcesses"));
}

ValueCheckbox* ProcessesWindow::chkShowAllProcesses() const
{
    return findChild<ValueCheckbox*>(QStringLiteral("chkShowAllProcesses"));
}

ProcessTableView* ProcessesWindow::lstProcesses() const
{
    // Kept as a pointer instead of being searched by name; the QPointer turns null once the table
    // is destroyed.
    return mTable;
}

PlainTextLabel* ProcessesWindow::lblStatus() const
{
    return findChild<PlainTextLabel*>(QStringLiteral("lblStatus"));
}

SeparatorLine* ProcessesWindow::sepStatus() const
{
    return findChild<SeparatorLine*>(QStringLiteral("sepStatus"));
}

PlainTextLabel* ProcessesWindow::lblRefreshState() const
{
    return findChild<PlainTextLabel*>(QStringLiteral("lblRefreshState"));
}

ProgressWheel* ProcessesWindow::prgRefreshing() const
{
    return findChild<ProgressWheel*>(QStringLiteral("prgRefreshing"));
}

void ProcessesWindow::InitializeControls()
{
    if (mReady) {
        return;
    }
    // Set before the steps below, because LayoutControls and UpdateActions return while it is
    // false. It also makes a second call do nothing.
    mReady = true;
    IncludeInWindowMenu = true;
    // Widths of Name, PID, Kind, User and Memory; the name takes the rest.
    lstProcesses()->ConfigureColumns(kLayoutName, {QStringLiteral("*"), QStringLiteral("84"), QStringLiteral("126"),
                                                   QStringLiteral("130"), QStringLiteral("112")});
    RestoreSort();
    // The toolbar can already be there, since RefreshAppearance builds it without asking for
    // mReady.
    if (!mToolbarReady) {
        ConfigureToolbar();
    }
    LayoutControls();
    // ConfigureToolbar ends with the same call when it builds the toolbar; this one covers a
    // toolbar that was built earlier.
    UpdateActions();
}

void ProcessesWindow::ConfigureToolbar()
{
    // Keeps a second call from creating the toolbar twice. RefreshAppearance resets the flag when
    // it wants a new one.
    if (mToolbarReady) {
        return;
    }
    const auto action = [](const char* identifier, const char* caption, const char* symbol) {
        return std::make_shared<ToolbarItemSpec>(QLatin1String(identifier), QString::fromUtf8(caption), QVariant(),
                                                 MenuSymbols::PictureAsset(QLatin1String(symbol), 32), nullptr,
                                                 ToolbarItemSpec::kPushButton, false, false);
    };
    // UpdateActions addresses the buttons by these identifiers, so a change here must be made
    // there too.
    const ToolbarController::Items items = {
        action("info", "Info", "dialog-information"),
        action("quit", "Quit", "application-exit"),
        action("forcequit", "Force Quit", "process-stop"),
        action("sample", "Sample", "view-statistics"),
        std::make_shared<ToolbarItemSpec>(QString(), QString(), QVariant(), nullptr, nullptr,
                                          ToolbarItemSpec::kFlexibleSpace, true, false),
    };
    ToolbarController* toolbar = xToolbar();
    toolbar->CreateToolbar(nullptr, QStringLiteral("Vantrel.Processes"), false, false, 1, 1, true, items);
    ToolbarAppearance::Configure(toolbar);
    toolbar->SetWindowToolbarStyle(1);
    // Must be set before UpdateActions, which leaves the buttons alone while it is false.
    mToolbarReady = true;
    if (mReady) {
        UpdateActions();
    }
}

// The layouts place the controls as the window's size changes.
void ProcessesWindow::LayoutControls()
{
    if (!mReady || !centralWidget()) {
        return;
    }
    lblRefreshState()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void ProcessesWindow::RefreshAppearance()
{
    if (mClosing) {
        return;
    }
    if (mToolbarReady) {
        xToolbar()->TearDownToolbar();
    }
    // Without this reset ConfigureToolbar would return at once and the window would be left
    // without its toolbar.
    mToolbarReady = false;
    ConfigureToolbar();
    mIcons.Clear();
    // Emptying the cache is not enough: ChoosePicture keeps a row's old picture while its icon key
    // is unchanged. The flag overrides that, and it stays set until a list update has put the rows
    // in.
    mRemakePictures = true;
    // UpdateProcesses may return early, for instance while mAssigning is set. Without a snapshot,
    // the next call rebuilds the list even if the catalogue's revision has not changed.
    mHaveSnapshot = false;
    // Forced, so that the pictures of background processes are checked too, not only those of
    // applications.
    UpdateProcesses(true);
}
