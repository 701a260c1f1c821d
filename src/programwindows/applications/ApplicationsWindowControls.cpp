#include "programwindows/applications/ApplicationsWindow.h"

#include "controls/Canvas.h"
#include "controls/ElidingLabel.h"
#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/TabPanel.h"
#include "controls/segmented/Segment.h"
#include "controls/segmented/SegmentedButton.h"
#include "controls/text/TextFieldUndo.h"
#include "foundation/PlatformWords.h"
#include "programwindows/applications/ApplicationsTable.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace {

template <class Control>
Control* NamedControl(Control* control, const char* name, const QRect& frame)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(frame);
    return control;
}

// Names and identifiers come from outside: cut with "…" where they do not
// fit, shown whole in their tooltips.
PlainTextLabel* ItemsLabel(QWidget* parent, const char* name, const QRect& frame, const QString& text, bool bold,
                           Qt::Alignment alignment, bool multiLine, bool selectable, bool outsideText = false)
{
    auto* label = NamedControl(outsideText ? new ElidingLabel(text, parent) : new PlainTextLabel(text, parent), name,
                               frame);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    label->setAlignment(alignment | (multiLine ? Qt::AlignTop : Qt::AlignVCenter));
    label->setWordWrap(multiLine);
    label->setFocusPolicy(Qt::NoFocus);
    if (selectable) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    return label;
}

// A page of a page panel; controls on it are placed in the panel's frame.
QWidget* AddPage(PagePanel* panel)
{
    auto* page = new QWidget(panel);
    panel->addWidget(page);
    return page;
}

// A page that shows one control over its whole area.
void FillPage(QWidget* page, QWidget* control)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control);
}

// A frame in window coordinates made relative to the inspector at (540, 28).
QRect InInspector(int left, int top, int width, int height)
{
    return QRect(left - 540, top - 28, width, height);
}

} // namespace

void ApplicationsWindow::CreateControls()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("ApplicationsContent"));
    content->setMinimumSize(800, 360);
    content->setAcceptDrops(true);
    setCentralWidget(content);

    const Qt::Alignment leading = Qt::AlignLeft;
    const Qt::Alignment centred = Qt::AlignHCenter;
    const Qt::Alignment right = Qt::AlignRight;

    auto* tabs = NamedControl(new TabPanel(content), "tabApplications", QRect(20, 20, 500, 400));
    auto* pinnedTab = new QWidget(tabs);
    auto* excludedTab = new QWidget(tabs);
    tabs->addTab(pinnedTab, QStringLiteral("Pinned Items"));
    tabs->addTab(excludedTab, QStringLiteral("Excluded Applications"));

    auto* pinnedPanel = NamedControl(new PagePanel(pinnedTab), "panPinnedItems", QRect(0, 0, 476, 348));
    FillPage(pinnedTab, pinnedPanel);
    QWidget* pinnedEmptyPage = AddPage(pinnedPanel);
    QWidget* pinnedListPage = AddPage(pinnedPanel);
    ItemsLabel(pinnedEmptyPage, "lblApplicationsEmpty", QRect(16, 134, 444, 80),
               QStringLiteral("Add files and folders with the + button, or drag them here."), false, centred, true,
               false);
    auto* pinnedList = NamedControl(new ApplicationsTable(pinnedListPage), "lstApplications", QRect(0, 0, 476, 348));
    pinnedList->setAccessibleName(QStringLiteral("Pinned items"));
    FillPage(pinnedListPage, pinnedList);

    auto* excludedPanel = NamedControl(new PagePanel(excludedTab), "panExcludedItems", QRect(0, 0, 476, 348));
    FillPage(excludedTab, excludedPanel);
    QWidget* excludedEmptyPage = AddPage(excludedPanel);
    QWidget* excludedListPage = AddPage(excludedPanel);
    ItemsLabel(excludedEmptyPage, "lblExcludedEmpty", QRect(16, 144, 444, 60),
               QStringLiteral("No applications are excluded."), false, centred, true, false);
    auto* excludedList = NamedControl(new ApplicationsTable(excludedListPage), "lstExcludedApplications",
                                      QRect(0, 0, 476, 348));
    excludedList->setAccessibleName(QStringLiteral("Excluded applications"));
    FillPage(excludedListPage, excludedList);

    auto* inspector = NamedControl(new PagePanel(content), "panInspector", QRect(540, 28, 280, 392));
    QWidget* nothingPage = AddPage(inspector);
    QWidget* pinnedPage = AddPage(inspector);
    QWidget* separatorPage = AddPage(inspector);
    QWidget* excludedPage = AddPage(inspector);

    ItemsLabel(nothingPage, "lblNoSelection", InInspector(548, 118, 264, 90),
               QStringLiteral("Select an item to view its information and menu options."), false, centred, true, false);
    ItemsLabel(pinnedPage, "lblApplicationName", InInspector(608, 36, 204, 17), QString(), true, leading, false, false,
               true);
    ItemsLabel(pinnedPage, "lblApplicationKind", InInspector(608, 58, 204, 17), QString(), false, leading, false,
               false);
    ItemsLabel(pinnedPage, "lblApplicationState", InInspector(650, 96, 162, 17), QString(), false, leading, false,
               false);
    ItemsLabel(pinnedPage, "lblApplicationIdentifier", InInspector(628, 124, 184, 17), QString(), false, leading, true,
               true, true);
    PlainTextLabel* labelCaption = ItemsLabel(pinnedPage, "lblMenuLabel", InInspector(548, 160, 72, 17),
                                              QStringLiteral("Menu label:"), true, right, false, false);
    auto* field = NamedControl(new TextFieldUndo(pinnedPage), "txtMenuLabel", InInspector(628, 156, 184, 24));
    labelCaption->setBuddy(field);
    field->setPlaceholderText(QStringLiteral("Use the original name"));
    field->setMaxLength(32767);
    ItemsLabel(separatorPage, "lblSeparator", InInspector(548, 108, 264, 120),
               QStringLiteral(
                   "Menu Separator\n\nThis line separates items in your menu. Drag it to move it. Use \u2212 to "
                   "remove it."),
               false, leading, true, false);
    ItemsLabel(excludedPage, "lblExcludedName", InInspector(608, 36, 204, 34), QString(), true, leading, true, false,
               true);
    ItemsLabel(excludedPage, "lblExcludedState", InInspector(628, 96, 184, 34), QString(), false, leading, true, false);
    ItemsLabel(excludedPage, "lblExcludedIdentifier", InInspector(628, 140, 184, 17), QString(), false, leading, true,
               true, true);
    NamedControl(new Canvas(pinnedPage), "cvsApplicationIcon", InInspector(548, 36, 48, 48));
    NamedControl(new Canvas(pinnedPage), "cvsApplicationStatus", InInspector(628, 96, 16, 16));
    NamedControl(new Canvas(excludedPage), "cvsExcludedIcon", InInspector(548, 36, 48, 48));
    auto* pinExclusion = NamedControl(new SegmentedButton(pinnedPage), "segPinExclusion",
                                      InInspector(628, 194, 170, 24));
    auto* excludedActions = NamedControl(new SegmentedButton(excludedPage), "segExcludedActions",
                                         InInspector(628, 173, 170, 24));
    ItemsLabel(pinnedPage, "lblApplicationStateCaption", InInspector(548, 96, 70, 17), QStringLiteral("Status:"), true,
               right, false, false);
    ItemsLabel(pinnedPage, "lblApplicationIdentifierCaption", InInspector(548, 124, 70, 17),
               PlatformWords::ApplicationId() + QLatin1Char(':'), true, right, false, false);
    ItemsLabel(excludedPage, "lblExcludedStateCaption", InInspector(548, 96, 70, 17), QStringLiteral("Status:"), true,
               right, false, false);
    ItemsLabel(excludedPage, "lblExcludedIdentifierCaption", InInspector(548, 140, 70, 17),
               PlatformWords::ApplicationId() + QLatin1Char(':'), true, right, false, false);
    auto* listActions = NamedControl(new SegmentedButton(content), "segListActions", QRect(20, 400, 360, 24));

    tabs->setCurrentIndex(0);
    pinnedPanel->setCurrentIndex(0);
    excludedPanel->setCurrentIndex(0);
    inspector->setCurrentIndex(0);

    connect(tabs, &TabPanel::PanelChanged, this, [this] { tabApplications_PanelChanged(); });
    ConnectList(pinnedList);
    ConnectList(excludedList);
    connect(field, &TextFieldUndo::TextChanged, this, [this] { txtMenuLabel_TextChanged(); });
    connect(pinExclusion, &SegmentedButton::OtherPressed, this,
            [this](int, Segment* segment) { segInspector_OtherPressed(segment); });
    connect(excludedActions, &SegmentedButton::OtherPressed, this,
            [this](int, Segment* segment) { segInspector_OtherPressed(segment); });
    connect(listActions, &SegmentedButton::AddPressed, this, [this] { segListActions_AddPressed(); });
    connect(listActions, &SegmentedButton::RemovePressed, this, [this] { segListActions_RemovePressed(); });
    connect(listActions, &SegmentedButton::OtherPressed, this,
            [this](int, Segment* segment) { segListActions_OtherPressed(segment); });
}

void ApplicationsWindow::ConnectList(ApplicationsTable* table)
{
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { List_SelectionChanged(); });
    table->OnDragReorderRows = [this](qint64 gap, qint64 parentRow) { return ReorderSelected(gap, parentRow); };
    table->OnDropObject = [this](const QMimeData* item) { AcceptDroppedApplications(item); };
    table->OnDoublePressed = [this] { PerformSelectedItemAction(QStringLiteral("open")); };
    table->OnKeyDown = [this](const QString& key) { return List_KeyDown(key); };
    table->OnMouseDown = [this, table](int x, int y, bool contextual) {
        CaptureContextSelection(table, x, y, contextual);
    };
    table->OnConstructContextualMenu = [this, table](QMenu* base, int x, int y) {
        return ConstructItemMenu(base, table, x, y);
    };
    table->OnContextualMenuItemSelected = [this](QAction* item) {
        bool handled = false;
        List_ContextualMenuItemSelected(item, &handled);
        return handled;
    };
}
