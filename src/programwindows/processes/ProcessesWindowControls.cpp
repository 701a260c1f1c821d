#include "programwindows/processes/ProcessesWindow.h"

#include "controls/PlainTextLabel.h"
#include "controls/ProgressWheel.h"
#include "controls/SeparatorLine.h"
#include "controls/ValueCheckbox.h"
#include "controls/toolbar/Toolbar.h"
#include "controls/toolbar/ToolbarController.h"
#include "controls/toolbar/ToolbarItem.h"
#include "controls/toolbar/ToolbarItemSpec.h"
#include "programwindows/processes/ProcessSearchField.h"
#include "programwindows/processes/ProcessTableView.h"
#include "statusmenu/MenuSymbols.h"

#include <QHeaderView>

const QString ProcessesWindow::kLayoutName = QStringLiteral("ProcessesColumns");

namespace {

template <class Control>
Control* PlacedControl(Control* control, const char* name, const QRect& frame)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(frame);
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
    CreateControls();
}

void ProcessesWindow::CreateControls()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("ProcessesContent"));
    setCentralWidget(content);
    content->installEventFilter(this);

    auto* toolbar = PlacedControl(new ToolbarController(this), "xToolbar", QRect());
    connect(toolbar, &ToolbarController::RequestToolbarDetails, this, &ProcessesWindow::xToolbar_RequestToolbarDetails);
    connect(toolbar, &ToolbarController::Action, this, &ProcessesWindow::xToolbar_Action);

    auto* search = PlacedControl(new ProcessSearchField(content), "srchProcesses", QRect(20, 18, 600, 26));
    search->setPlaceholderText(QStringLiteral("Search name, PID, or path"));
    // A reader says the placeholder's words, as the field shows them.
    search->setAccessibleName(search->placeholderText());
    connect(search, &ProcessSearchField::TextChanged, this, &ProcessesWindow::srchProcesses_TextChanged);

    auto* showAll = PlacedControl(new ValueCheckbox(QStringLiteral("Show All Processes"), content),
                                  "chkShowAllProcesses", QRect(660, 20, 220, 20));
    showAll->setToolTip(QStringLiteral("Include background and system processes."));
    connect(showAll, &ValueCheckbox::ValueChanged, this, &ProcessesWindow::chkShowAllProcesses_ValueChanged);

    auto* table = PlacedControl(new ProcessTableView(content), "lstProcesses", QRect(0, 60, 900, 444));
    mTable = table;
    mList = new ProcessListModel(table);
    table->setModel(mList);
    table->installEventFilter(this);
    table->viewport()->installEventFilter(this);
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ProcessesWindow::lstProcesses_SelectionChanged);
    connect(table, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        lstProcesses_DoublePressed(index.row(), lstProcesses()->horizontalHeader()->visualIndex(index.column()));
    });
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        lstProcesses_ColumnHeaderPressed(lstProcesses()->horizontalHeader()->visualIndex(logical));
    });

    auto* status = PlacedControl(new PlainTextLabel(QStringLiteral("Loading processes\u2026"), content), "lblStatus",
                                 QRect(20, 516, 860, 17));
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    PlacedControl(new SeparatorLine(content), "sepStatus", QRect(0, 519, 900, 1));
    auto* refreshState = PlacedControl(new PlainTextLabel(QStringLiteral("Live"), content), "lblRefreshState",
                                       QRect(688, 531, 172, 17));
    refreshState->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    refreshState->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* wheel = PlacedControl(new ProgressWheel(content), "prgRefreshing", QRect(872, 532, 16, 16));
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
    mReady = true;
    IncludeInWindowMenu = true;
    // Widths of Name, PID, Kind, User and Memory; the name takes the rest.
    lstProcesses()->ConfigureColumns(kLayoutName, {QStringLiteral("*"), QStringLiteral("84"), QStringLiteral("126"),
                                                   QStringLiteral("130"), QStringLiteral("112")});
    RestoreSort();
    if (!mToolbarReady) {
        ConfigureToolbar();
    }
    LayoutControls();
    UpdateActions();
}

void ProcessesWindow::ConfigureToolbar()
{
    if (mToolbarReady) {
        return;
    }
    const auto action = [](const char* identifier, const char* caption, const char* symbol) {
        return std::make_shared<ToolbarItemSpec>(QLatin1String(identifier), QString::fromUtf8(caption), QVariant(),
                                                 MenuSymbols::PictureAsset(QLatin1String(symbol), 32), nullptr,
                                                 ToolbarItemSpec::kPushButton, false, false);
    };
    const ToolbarController::Items items = {
        action("info", "Info", "info.circle"),
        action("quit", "Quit", "xmark.circle"),
        action("forcequit", "Force Quit", "stop.circle"),
        action("sample", "Sample", "waveform.path"),
        std::make_shared<ToolbarItemSpec>(QString(), QString(), QVariant(), nullptr, nullptr,
                                          ToolbarItemSpec::kFlexibleSpace, true, false),
    };
    ToolbarController* toolbar = xToolbar();
    toolbar->CreateToolbar(nullptr, QStringLiteral("Vantrel.Processes"), false, false, 1, 1, true, items);
    // Borderless items, as the application's toolbars have them.
    if (toolbar->WindowToolbar) {
        for (const QPointer<ToolbarItem>& item : std::as_const(toolbar->WindowToolbar->xItems)) {
            if (item) {
                item->SetBordered(false);
            }
        }
    }
    toolbar->SetWindowToolbarStyle(1);
    mToolbarReady = true;
    if (mReady) {
        UpdateActions();
    }
}

void ProcessesWindow::LayoutControls()
{
    if (!mReady || !centralWidget()) {
        return;
    }
    const int w = centralWidget()->width();
    const int h = centralWidget()->height();
    ProcessSearchField* search = srchProcesses();
    ValueCheckbox* showAll = chkShowAllProcesses();
    const int checkboxLeft = w - 220 - 20;
    showAll->setGeometry(checkboxLeft, 19, 220, showAll->height());
    search->setGeometry(20, 16, qMax(160, checkboxLeft - 20 - 20), 26);
    lstProcesses()->setGeometry(0, 58, w, qMax(120, h - 58 - 40));
    sepStatus()->setGeometry(0, h - 40, w, 1);
    lblStatus()->setGeometry(20, h - 28, qMax(180, w - 260), 17);
    prgRefreshing()->setGeometry(w - 32, h - 28, 16, 16);
    lblRefreshState()->setGeometry(w - 220, h - 28, 176, 17);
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
    mToolbarReady = false;
    ConfigureToolbar();
    mIcons.Clear();
    mRemakePictures = true;
    mHaveSnapshot = false;
    UpdateProcesses(true);
}
