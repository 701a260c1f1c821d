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
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace {

// The narrowest the lists get, whatever their columns ask: the inspector
// keeps its column on a screen of 640 points.
constexpr int kListLeast = 200;

template <class Control>
Control* NamedControl(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

// Names and identifiers come from outside: cut with "…" where they do not
// fit, shown whole in their tooltips.
PlainTextLabel* ItemsLabel(QWidget* parent, const char* name, const QString& text, bool bold, Qt::Alignment alignment,
                           bool multiLine, bool selectable, bool outsideText = false)
{
    auto* label = NamedControl(outsideText ? new ElidingLabel(text, parent) : new PlainTextLabel(text, parent), name);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    label->setAlignment(alignment | (multiLine ? Qt::AlignTop : Qt::AlignVCenter));
    label->setWordWrap(multiLine);
    label->setFocusPolicy(Qt::NoFocus);
    if (outsideText) {
        // However long the text, the label takes the width it is given and
        // ends in "…": a long name never widens the window.
        label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
    }
    if (selectable) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    return label;
}

// A page of a page panel.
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

int LineHeight(const QWidget* control)
{
    return QFontMetrics(control->font()).height();
}

// Two lines, never less than the 34 points the inspector was drawn with.
int TwoLines(const QWidget* control)
{
    return 2 * qMax(17, LineHeight(control));
}

// A page with one wrapping text: its first line at the top given, or, with
// a box height, at the top of a box that high centred in the page.
void TextPage(QWidget* page, QLabel* label, int sideMargin, int top, int box)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(sideMargin, top, sideMargin, 0);
    layout->setSpacing(0);
    if (box > 0) {
        layout->addStretch(1);
    }
    layout->addWidget(label);
    if (box > 0) {
        // The rest of the box under the text keeps the text where it stood.
        layout->addSpacing(qMax(0, box - LineHeight(label)));
    }
    layout->addStretch(1);
}

// A line of text as the usual grid placed it: centred on a 17-point line
// (a label is exactly as high as its text, often less).
QLayout* OnLine(QLabel* label, Qt::Alignment alignment = Qt::AlignLeft)
{
    const int height = static_cast<int>(QFontMetricsF(label->font()).height());
    auto* line = new QVBoxLayout;
    line->setContentsMargins(0, qMax(0, (17 - height) / 2), 0, 0);
    line->setSpacing(0);
    line->addWidget(label, 0, alignment);
    line->addStretch(1);
    return line;
}

// The inspector's grid: captions in the first column, right-aligned, the
// values beside them 88 points in; rows apart by fixed gaps. The icon and
// name head it.
class InspectorGrid {
public:
    explicit InspectorGrid(QWidget* page)
        : mGrid(new QGridLayout(page))
    {
        // The captions' column starts at the page's edge: the widest caption
        // ("Menu label:" in bold) reaches further left than the icon.
        mGrid->setContentsMargins(0, 8, 8, 8);
        mGrid->setHorizontalSpacing(8);
        mGrid->setVerticalSpacing(0);
        mGrid->setColumnMinimumWidth(0, 80);
        mGrid->setColumnStretch(1, 1);
    }

    // The name's line at the top, the kind's 22 points lower.
    void Head(QWidget* icon, QLabel* name, QLabel* kind)
    {
        icon->setFixedSize(48, 48);
        auto* head = new QHBoxLayout;
        head->setContentsMargins(8, 0, 0, 0);
        head->setSpacing(12);
        head->addWidget(icon, 0, Qt::AlignTop);
        auto* names = new QVBoxLayout;
        names->setSpacing(0);
        if (kind) {
            auto* nameLine = new QWidget(name->parentWidget());
            nameLine->setFixedHeight(qMax(22, static_cast<int>(QFontMetricsF(name->font()).height()) + 5));
            nameLine->setLayout(OnLine(name));
            names->addWidget(nameLine);
            names->addLayout(OnLine(kind));
        } else {
            names->addWidget(name, 0, Qt::AlignTop);
        }
        names->addStretch(1);
        head->addLayout(names, 1);
        mGrid->addLayout(head, Row(), 0, 1, 2);
    }

    void Gap(int height)
    {
        const int row = Row();
        mGrid->setRowMinimumHeight(row, height);
    }

    // A row keeps the 17 points of the usual grid, or the lines asked for;
    // a value of several lines starts at the row's top.
    void Pair(QLabel* caption, QWidget* value, Qt::Alignment valueAlignment = {}, int lines = 0)
    {
        const int row = Row();
        if (caption) {
            mGrid->addLayout(OnLine(Caption(caption), Qt::AlignRight), row, 0);
        }
        auto* label = qobject_cast<QLabel*>(value);
        if (label && !label->wordWrap()) {
            mGrid->addLayout(OnLine(label), row, 1);
        } else {
            mGrid->addWidget(value, row, 1, valueAlignment | Qt::AlignTop);
        }
        mGrid->setRowMinimumHeight(row, qMax(1, lines) * qMax(17, LineHeight(value)));
    }
    void Pair(QLabel* caption, QLayout* value)
    {
        const int row = Row();
        mGrid->addLayout(OnLine(Caption(caption), Qt::AlignRight), row, 0);
        mGrid->addLayout(value, row, 1);
        mGrid->setRowMinimumHeight(row, qMax(17, LineHeight(caption)));
    }
    // A caption beside a taller field: both on the field's middle.
    void FieldPair(QLabel* caption, QWidget* field)
    {
        const int row = Row();
        field->setMinimumHeight(24);
        mGrid->addWidget(caption, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        mGrid->addWidget(field, row, 1);
    }

    void End() { mGrid->setRowStretch(Row(), 1); }

private:
    int Row() { return mRows++; }
    // Captions end 2 points short of the column, where the grid had them;
    // only "Menu label:" takes the column's whole width.
    static QLabel* Caption(QLabel* caption)
    {
        caption->setContentsMargins(0, 0, 2, 0);
        return caption;
    }

    QGridLayout* mGrid;
    int mRows = 0;
};

} // namespace

void ApplicationsWindow::CreateControls()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("ApplicationsContent"));
    content->setAcceptDrops(true);
    setCentralWidget(content);

    const Qt::Alignment leading = Qt::AlignLeft;
    const Qt::Alignment centred = Qt::AlignHCenter;
    const Qt::Alignment right = Qt::AlignRight;

    auto* tabs = NamedControl(new TabPanel(content), "tabApplications");
    // What a reader says of the container; its tab list says the current tab.
    tabs->setAccessibleName(QStringLiteral("Menu items"));
    // On a narrow screen (twice the scale) the tabs scroll rather than
    // widen the window past it.
    tabs->setUsesScrollButtons(true);
    auto* pinnedTab = new QWidget(tabs);
    auto* excludedTab = new QWidget(tabs);
    tabs->addTab(pinnedTab, QStringLiteral("Pinned Items"));
    tabs->addTab(excludedTab, QStringLiteral("Excluded Applications"));

    auto* pinnedPanel = NamedControl(new PagePanel(pinnedTab), "panPinnedItems");
    FillPage(pinnedTab, pinnedPanel);
    QWidget* pinnedEmptyPage = AddPage(pinnedPanel);
    QWidget* pinnedListPage = AddPage(pinnedPanel);
    TextPage(pinnedEmptyPage,
             ItemsLabel(pinnedEmptyPage, "lblApplicationsEmpty",
                        QStringLiteral("Add files and folders with the + button, or drag them here."), false, centred,
                        true, false),
             16, 0, 80);
    auto* pinnedList = NamedControl(new ApplicationsTable(pinnedListPage), "lstApplications");
    pinnedList->setAccessibleName(QStringLiteral("Pinned items"));
    pinnedList->setMinimumWidth(kListLeast);
    FillPage(pinnedListPage, pinnedList);

    auto* excludedPanel = NamedControl(new PagePanel(excludedTab), "panExcludedItems");
    FillPage(excludedTab, excludedPanel);
    QWidget* excludedEmptyPage = AddPage(excludedPanel);
    QWidget* excludedListPage = AddPage(excludedPanel);
    TextPage(excludedEmptyPage,
             ItemsLabel(excludedEmptyPage, "lblExcludedEmpty", QStringLiteral("No applications are excluded."), false,
                        centred, true, false),
             16, 0, 60);
    auto* excludedList = NamedControl(new ApplicationsTable(excludedListPage), "lstExcludedApplications");
    excludedList->setAccessibleName(QStringLiteral("Excluded applications"));
    excludedList->setMinimumWidth(kListLeast);
    FillPage(excludedListPage, excludedList);

    auto* inspector = NamedControl(new PagePanel(content), "panInspector");
    // It shares the width with the lists up to its own column's (LayoutControls).
    inspector->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QWidget* nothingPage = AddPage(inspector);
    QWidget* pinnedPage = AddPage(inspector);
    QWidget* separatorPage = AddPage(inspector);
    QWidget* excludedPage = AddPage(inspector);

    TextPage(nothingPage,
             ItemsLabel(nothingPage, "lblNoSelection",
                        QStringLiteral("Select an item to view its information and menu options."), false, centred,
                        true, false),
             8, 90, 0);

    // The pinned item's page.
    PlainTextLabel* name = ItemsLabel(pinnedPage, "lblApplicationName", QString(), true, leading, false, false, true);
    PlainTextLabel* kind = ItemsLabel(pinnedPage, "lblApplicationKind", QString(), false, leading, false, false);
    PlainTextLabel* state = ItemsLabel(pinnedPage, "lblApplicationState", QString(), false, leading, false, false);
    PlainTextLabel* identifier = ItemsLabel(pinnedPage, "lblApplicationIdentifier", QString(), false, leading, true,
                                            true, true);
    // Two lines at most; the label ends the second with "…".
    identifier->setProperty("HeightCeiling", TwoLines(identifier));
    PlainTextLabel* labelCaption = ItemsLabel(pinnedPage, "lblMenuLabel", QStringLiteral("Menu label:"), true, right,
                                              false, false);
    auto* field = NamedControl(new TextFieldUndo(pinnedPage), "txtMenuLabel");
    labelCaption->setBuddy(field);
    field->setPlaceholderText(QStringLiteral("Use the original name"));
    field->setMaxLength(32767);
    auto* icon = NamedControl(new Canvas(pinnedPage), "cvsApplicationIcon");
    auto* status = NamedControl(new Canvas(pinnedPage), "cvsApplicationStatus");
    status->setFixedSize(16, 16);
    auto* pinExclusion = NamedControl(new SegmentedButton(pinnedPage), "segPinExclusion");
    PlainTextLabel* stateCaption = ItemsLabel(pinnedPage, "lblApplicationStateCaption", QStringLiteral("Status:"), true,
                                              right, false, false);
    PlainTextLabel* identifierCaption = ItemsLabel(pinnedPage, "lblApplicationIdentifierCaption",
                                                   PlatformWords::ApplicationId() + QLatin1Char(':'), true, right,
                                                   false, false);
    {
        InspectorGrid grid(pinnedPage);
        grid.Head(icon, name, kind);
        grid.Gap(12);
        auto* stateRow = new QHBoxLayout;
        stateRow->setSpacing(6);
        stateRow->addWidget(status, 0, Qt::AlignTop);
        stateRow->addLayout(OnLine(state), 1);
        grid.Pair(stateCaption, stateRow);
        grid.Gap(11);
        grid.Pair(identifierCaption, identifier);
        grid.Gap(16);
        grid.FieldPair(labelCaption, field);
        grid.Gap(14);
        grid.Pair(nullptr, pinExclusion, Qt::AlignLeft);
        grid.End();
    }

    TextPage(separatorPage,
             ItemsLabel(separatorPage, "lblSeparator",
                        QStringLiteral("Menu Separator\n\nThis line separates items in your menu. Drag it to move it. "
                                       "Use \u2212 to remove it."),
                        false, leading, true, false),
             8, 80, 0);

    // The excluded application's page.
    PlainTextLabel* excludedName = ItemsLabel(excludedPage, "lblExcludedName", QString(), true, leading, true, false,
                                              true);
    excludedName->setProperty("HeightCeiling", TwoLines(excludedName));
    PlainTextLabel* excludedState = ItemsLabel(excludedPage, "lblExcludedState", QString(), false, leading, true,
                                               false);
    PlainTextLabel* excludedIdentifier = ItemsLabel(excludedPage, "lblExcludedIdentifier", QString(), false, leading,
                                                    true, true, true);
    excludedIdentifier->setProperty("HeightCeiling", TwoLines(excludedIdentifier));
    auto* excludedIcon = NamedControl(new Canvas(excludedPage), "cvsExcludedIcon");
    auto* excludedActions = NamedControl(new SegmentedButton(excludedPage), "segExcludedActions");
    PlainTextLabel* excludedStateCaption = ItemsLabel(excludedPage, "lblExcludedStateCaption",
                                                      QStringLiteral("Status:"), true, right, false, false);
    PlainTextLabel* excludedIdentifierCaption = ItemsLabel(excludedPage, "lblExcludedIdentifierCaption",
                                                           PlatformWords::ApplicationId() + QLatin1Char(':'), true,
                                                           right, false, false);
    {
        InspectorGrid grid(excludedPage);
        grid.Head(excludedIcon, excludedName, nullptr);
        grid.Gap(12);
        grid.Pair(excludedStateCaption, excludedState, {}, 2);
        grid.Gap(10);
        grid.Pair(excludedIdentifierCaption, excludedIdentifier);
        grid.Gap(16);
        grid.Pair(nullptr, excludedActions, Qt::AlignLeft);
        grid.End();
    }

    auto* listActions = NamedControl(new SegmentedButton(content), "segListActions");
    for (SegmentedButton* bar : {pinExclusion, excludedActions, listActions}) {
        bar->setMinimumHeight(24);
    }

    // The lists take the room; the inspector keeps its column, 8 points
    // lower than the tabs, down to the window's bottom margin. The action
    // bar sits under the lists and may reach under the inspector, whose
    // pages end high above it, so the window never widens for it.
    auto* side = new QVBoxLayout;
    side->setContentsMargins(0, 8, 0, 0);
    side->addWidget(inspector, 1);
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(22);
    grid->addWidget(tabs, 0, 0);
    grid->addLayout(side, 0, 1, 2, 1);
    grid->addWidget(listActions, 1, 0, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);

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
    AddMenuHandler(MenuCommand::EditUndo, [this] { return UndoReorder(); });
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
