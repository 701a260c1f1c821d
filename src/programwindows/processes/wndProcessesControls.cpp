/*
 * Builds the window's controls, places them and sets up the toolbar. The constructor makes and
 * connects the controls, but the window counts as ready only after InitializeControls, which the
 * first Opening runs; until then the layout and most handlers do nothing. Positions are worked out
 * by hand in LayoutControls from the size of the central widget. The toolbar has a ready flag of
 * its own, because RefreshAppearance tears it down and builds it again during the window's life.
 */
#include "programwindows/processes/wndProcesses.h"

#include "controls/ApplicationLabelBVK.h"
#include "controls/ApplicationProgressWheelBVK.h"
#include "controls/ApplicationSeparatorBVK.h"
#include "controls/CheckboxBVK.h"
#include "controls/toolbar/CrossToolbarBVK.h"
#include "controls/toolbar/CrossToolbarItemBVK.h"
#include "controls/toolbar/NSToolbarBVK.h"
#include "controls/toolbar/NSToolbarItemBVK.h"
#include "programwindows/processes/ProcessSearchFieldBVK.h"
#include "programwindows/processes/ProcessTableView.h"
#include "statusmenu/MenuSymbols.h"

#include <QHeaderView>

const QString wndProcesses::kLayoutName = QStringLiteral("ProcessesColumns");

namespace {

// Gives a control the object name by which the accessors below find it, and a first frame. The
// name here and the one in the accessor must match, or findChild returns null. The control comes
// back as its own type, so the caller can go on setting it up.
template <class Control>
Control* PlacedControl(Control* control, const char* name, const QRect& frame)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(frame);
    return control;
}

} // namespace

wndProcesses::wndProcesses(QWidget* parent)
    : WindowBVK(parent)
{
    setWindowTitle(QStringLiteral("Processes"));
    SetType(kDocument);
    resize(900, 560);
    setMinimumSize(660, 360);
    setMaximumSize(32000, 32000);
    CreateControls();
}

void wndProcesses::CreateControls()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("ProcessesContent"));
    setCentralWidget(content);
    // Lets eventFilter lay the controls out again when the content area changes size.
    content->installEventFilter(this);

    auto* toolbar = PlacedControl(new CrossToolbarBVK(this), "xToolbar", QRect());
    connect(toolbar, &CrossToolbarBVK::RequestToolbarDetails, this, &wndProcesses::xToolbar_RequestToolbarDetails);
    connect(toolbar, &CrossToolbarBVK::Action, this, &wndProcesses::xToolbar_Action);

    auto* search = PlacedControl(new ProcessSearchFieldBVK(content), "srchProcesses", QRect(20, 18, 600, 26));
    search->setPlaceholderText(QStringLiteral("Search name, PID, or path"));
    // A reader says the placeholder's words, as the field shows them.
    search->setAccessibleName(search->placeholderText());
    connect(search, &ProcessSearchFieldBVK::TextChanged, this, &wndProcesses::srchProcesses_TextChanged);

    auto* showAll = PlacedControl(new CheckboxBVK(QStringLiteral("Show All Processes"), content), "chkShowAllProcesses",
                                  QRect(660, 20, 220, 20));
    showAll->setToolTip(QStringLiteral("Include background and system processes."));
    connect(showAll, &CheckboxBVK::ValueChanged, this, &wndProcesses::chkShowAllProcesses_ValueChanged);

    auto* table = PlacedControl(new ProcessTableView(content), "lstProcesses", QRect(0, 60, 900, 444));
    // Set before the filters and connections below, as their handlers reach the table through
    // lstProcesses().
    mTable = table;
    mList = new ProcessListModel(table);
    table->setModel(mList);
    table->installEventFilter(this);
    table->viewport()->installEventFilter(this);
    // setModel creates the selection model, so this connection has to come after it. Giving the
    // table another model later would bring a new selection model without this connection.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &wndProcesses::lstProcesses_SelectionChanged);
    // Qt reports the logical column, while the handlers take the display position. If the last of
    // the five columns is dragged to the front, its logical index 4 becomes position 0 here.
    connect(table, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        lstProcesses_DoublePressed(index.row(), lstProcesses()->horizontalHeader()->visualIndex(index.column()));
    });
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        lstProcesses_ColumnHeaderPressed(lstProcesses()->horizontalHeader()->visualIndex(logical));
    });

    auto* status = PlacedControl(new ApplicationLabelBVK(QStringLiteral("Loading processes\u2026"), content),
                                 "lblStatus", QRect(20, 516, 860, 17));
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    PlacedControl(new ApplicationSeparatorBVK(content), "sepStatus", QRect(0, 519, 900, 1));
    auto* refreshState = PlacedControl(new ApplicationLabelBVK(QStringLiteral("Live"), content), "lblRefreshState",
                                       QRect(688, 531, 172, 17));
    refreshState->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    refreshState->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* wheel = PlacedControl(new ApplicationProgressWheelBVK(content), "prgRefreshing", QRect(872, 532, 16, 16));
    wheel->setVisible(false);

    setTabOrder(search, showAll);
    setTabOrder(showAll, table);

    AddMenuHandler(QStringLiteral("EditFind"), [this] { return EditFind_Action(); });
    AddMenuHandler(QStringLiteral("EditSelectAll"), [this] {
        lstProcesses()->selectAll();
        return true;
    });
    AddMenuHandler(QStringLiteral("EditCopy"), [this] {
        CopySelectedRows();
        return true;
    });
}

CrossToolbarBVK* wndProcesses::xToolbar() const
{
    return findChild<CrossToolbarBVK*>(QStringLiteral("xToolbar"));
}

ProcessSearchFieldBVK* wndProcesses::srchProcesses() const
{
    return findChild<ProcessSearchFieldBVK*>(QStringLiteral("srchProcesses"));
}

CheckboxBVK* wndProcesses::chkShowAllProcesses() const
{
    return findChild<CheckboxBVK*>(QStringLiteral("chkShowAllProcesses"));
}

// Null until CreateControls has made the table, and again once the table is destroyed, since
// mTable is a guarded pointer.
ProcessTableView* wndProcesses::lstProcesses() const
{
    return mTable;
}

ApplicationLabelBVK* wndProcesses::lblStatus() const
{
    return findChild<ApplicationLabelBVK*>(QStringLiteral("lblStatus"));
}

ApplicationSeparatorBVK* wndProcesses::sepStatus() const
{
    return findChild<ApplicationSeparatorBVK*>(QStringLiteral("sepStatus"));
}

ApplicationLabelBVK* wndProcesses::lblRefreshState() const
{
    return findChild<ApplicationLabelBVK*>(QStringLiteral("lblRefreshState"));
}

ApplicationProgressWheelBVK* wndProcesses::prgRefreshing() const
{
    return findChild<ApplicationProgressWheelBVK*>(QStringLiteral("prgRefreshing"));
}

// Does its work at the first Opening only; a window opened again keeps its columns, sort and
// toolbar.
void wndProcesses::InitializeControls()
{
    if (mReady) {
        return;
    }
    // Set ahead of the steps below, because LayoutControls does nothing while it is false.
    mReady = true;
    IncludeInWindowMenu = true;
    // Widths of Name, PID, Kind, User and Memory; the name takes the rest.
    lstProcesses()->ConfigureColumns(kLayoutName, {QStringLiteral("*"), QStringLiteral("84"), QStringLiteral("126"),
                                                   QStringLiteral("130"), QStringLiteral("112")});
    // The columns must be there first: a stored sort is checked against the table's column
    // identifiers.
    RestoreSort();
    if (!mToolbarReady) {
        ConfigureToolbar();
    }
    LayoutControls();
    UpdateActions();
}

// Reached both from the toolbar's own request and from InitializeControls. Whichever comes first
// builds the items, and the other call returns at once.
void wndProcesses::ConfigureToolbar()
{
    if (mToolbarReady) {
        return;
    }
    const auto action = [](const char* identifier, const char* caption, const char* symbol) {
        return std::make_shared<CrossToolbarItemBVK>(QLatin1String(identifier), QString::fromUtf8(caption), QVariant(),
                                                     MenuSymbols::PictureAsset(QLatin1String(symbol), 32), nullptr,
                                                     CrossToolbarItemBVK::kPushButton, false, false);
    };
    const CrossToolbarBVK::Items items = {
        action("info", "Info", "info.circle"),
        action("quit", "Quit", "xmark.circle"),
        action("forcequit", "Force Quit", "stop.circle"),
        action("sample", "Sample", "waveform.path"),
        std::make_shared<CrossToolbarItemBVK>(QString(), QString(), QVariant(), nullptr, nullptr,
                                              CrossToolbarItemBVK::kFlexibleSpace, true, false),
    };
    CrossToolbarBVK* toolbar = xToolbar();
    toolbar->CreateToolbar(nullptr, QStringLiteral("Vantrel.Processes"), false, false, 1, 1, true, items);
    // Borderless items, as the application's toolbars have them.
    if (toolbar->xMacToolbar) {
        for (const QPointer<NSToolbarItemBVK>& item : std::as_const(toolbar->xMacToolbar->xItems)) {
            if (item) {
                item->SetBordered(false);
            }
        }
    }
    toolbar->SetWindowToolbarStyleBVK(1);
    mToolbarReady = true;
    // A toolbar built before the window is ready gets its action states from the end of
    // InitializeControls instead.
    if (mReady) {
        UpdateActions();
    }
}

// Three bands from top to bottom: search field and checkbox, table, status line. The lower bounds
// keep the search field, table and status text from shrinking to nothing or to a negative size in
// a very small content area.
void wndProcesses::LayoutControls()
{
    if (!mReady || !centralWidget()) {
        return;
    }
    const int w = centralWidget()->width();
    const int h = centralWidget()->height();
    ProcessSearchFieldBVK* search = srchProcesses();
    CheckboxBVK* showAll = chkShowAllProcesses();
    // In a content area 900 wide the checkbox starts at 900 - 220 - 20 = 660, and the search field
    // gets 660 - 40 = 620, which leaves a gap of 20 on either side of it.
    const int checkboxLeft = w - 220 - 20;
    showAll->setGeometry(checkboxLeft, 19, 220, showAll->height());
    search->setGeometry(20, 16, qMax(160, checkboxLeft - 20 - 20), 26);
    // 58 above the table and 40 below are taken: a content height of 560 leaves 462 for the table.
    lstProcesses()->setGeometry(0, 58, w, qMax(120, h - 58 - 40));
    sepStatus()->setGeometry(0, h - 40, w, 1);
    // At a width of 900 this runs from 20 to 660, the refresh label from 680 to 856, and the wheel
    // starts at 868, so the three do not overlap. A change to one of these offsets has to be
    // checked against the other two.
    lblStatus()->setGeometry(20, h - 28, qMax(180, w - 260), 17);
    prgRefreshing()->setGeometry(w - 32, h - 28, 16, 16);
    lblRefreshState()->setGeometry(w - 220, h - 28, 176, 17);
    lblRefreshState()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Makes the toolbar and the row icons again for a changed look. The forced update treats each row
// as new, so each shown process has its icon asked for again from the emptied cache.
void wndProcesses::RefreshAppearance()
{
    if (mClosing) {
        return;
    }
    if (mToolbarReady) {
        xToolbar()->TearDownToolbar();
    }
    // Must be false before the call below, or ConfigureToolbar would return without building
    // anything.
    mToolbarReady = false;
    ConfigureToolbar();
    mIcons.Clear();
    mRemakePictures = true;
    // If the update below returns early because the window is not ready, the next one still goes
    // through the whole list.
    mHaveSnapshot = false;
    UpdateProcesses(true);
}
