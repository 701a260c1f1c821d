/*
 * Builds the appearance page in one pass: it creates the widgets on the page, connects the
 * interactive ones to handlers of the window, and places them in a grid of two columns. The
 * widgets are kept in members, so handlers and paint callbacks can reach them after the method
 * returns. Order matters, because a widget must exist before it is placed, made a label's buddy or
 * put in the tab order. The icon table and the preview canvas call back into the window to have
 * their contents drawn.
 */
#include "programwindows/preferences/PreferencesWindow.h"

#include "controls/Canvas.h"
#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/PushButton.h"
#include "controls/SeparatorLine.h"
#include "controls/StatusIconTable.h"
#include "controls/ValueCheckbox.h"
#include "controls/popup/PopupMenu.h"
#include "controls/text/TextFieldUndo.h"
#include "foundation/PlatformWords.h"
#include "programwindows/preferences/DesignColumn.h"
#include "programwindows/preferences/PreferencesControlMaker.h"
#include "programwindows/preferences/QuickIconDelegate.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>

using namespace PreferencesControlMaker;

namespace {

constexpr int kIconTextLimit = 128;
// The table has no scroll bars, so its height must hold every row: 40 * 5 + 4 = 204 pixels. The
// table's minimum size and its layout row both work that out from these two constants, so change
// the numbers here and nowhere else.
constexpr int kGalleryRowHeight = 40;
constexpr int kGalleryRows = 5;

} // namespace

// Call this once for a page. A second call would add another set of widgets and point the members
// at it, leaving the first set on the page.
void PreferencesWindow::CreateAppearanceControls(QWidget* page)
{
    mShowAppIcons = Checkbox(page, "chkShowAppIcons", QSize(0, 20), QStringLiteral("Show item icons"));
    connect(mShowAppIcons, &ValueCheckbox::ValueChanged, this, [this] { chkShowAppIcons_ValueChanged(); });

    mFolderOrderLabel = Label(page, "lblFolderOrder", QStringLiteral("Folders:"), false, false, true);
    mFolderOrder = new PopupMenu(page);
    mFolderOrder->setObjectName(QStringLiteral("popFolderOrder"));
    mFolderOrder->setMinimumSize(220, 24);
    // Start with nothing chosen. The signal is connected further down, so this call cannot reach
    // the selection handler.
    mFolderOrder->setCurrentIndex(-1);
    mFolderOrderLabel->setBuddy(mFolderOrder);
    connect(mFolderOrder, &PopupMenu::SelectionChanged, this, [this] { popFolderOrder_SelectionChanged(); });

    // Only the first letter is raised and the rest is left alone, so a phrase like "menu bar icon"
    // would become "Menu bar icon:".
    const QString iconCaption = PlatformWords::MenuBarIcon();
    mMenuBarIconLabel = Label(page, "lblMenuBarIcon",
                              iconCaption.left(1).toUpper() + iconCaption.mid(1) + QLatin1Char(':'), false, false,
                              true);

    mStatusIcons = new StatusIconTable(page);
    mStatusIcons->setObjectName(QStringLiteral("lstStatusIcons"));
    mStatusIcons->setAccessibleName(QStringLiteral("Quick icons"));
    mStatusIcons->setMinimumSize(441, kGalleryRowHeight * kGalleryRows + 4);
    // The columns stretch to share the width, about 44 pixels each at the minimum of 441. Ten
    // columns by five visible rows make 50 cells. The number of rows is not set in this method.
    mStatusIcons->setColumnCount(10);
    mStatusIcons->horizontalHeader()->hide();
    mStatusIcons->verticalHeader()->hide();
    mStatusIcons->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    mStatusIcons->verticalHeader()->setDefaultSectionSize(kGalleryRowHeight);
    mStatusIcons->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    mStatusIcons->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mStatusIcons->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mStatusIcons->setShowGrid(true);
    // Cells are neither selected nor edited. A press arrives through cellPressed with its row and
    // column, and the window decides what it means. Strong focus still lets the Tab key reach the
    // table.
    mStatusIcons->setSelectionMode(QAbstractItemView::NoSelection);
    mStatusIcons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mStatusIcons->setFocusPolicy(Qt::StrongFocus);
    mStatusIcons->setContextMenuPolicy(Qt::CustomContextMenu);
    // A view does not take ownership of its delegate, so the table is also passed as the parent
    // that deletes it. The callback passes back whatever PaintQuickIcon returns.
    mStatusIcons->setItemDelegate(
        new QuickIconDelegate([this](QPainter& g, int row, int column, int width,
                                     int height) { return PaintQuickIcon(g, row, column, width, height); },
                              mStatusIcons));
    // The filter sits on the table and not on its viewport, so the window sees key and focus
    // events first, while mouse events over the cells go to the viewport.
    mStatusIcons->installEventFilter(this);
    connect(mStatusIcons, &QTableWidget::cellPressed, this,
            [this](int row, int column) { lstStatusIcons_CellPressed(row, column); });
    connect(mStatusIcons, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        // The menu is filled anew for each request and lives on the stack. The chosen action's
        // data is read before the menu goes away, and a dismissed menu returns null, so nothing
        // happens.
        QMenu menu(this);
        lstStatusIcons_ConstructContextualMenu(&menu, point.x(), point.y());
        // The requested point is in viewport coordinates, so it has to be mapped from the
        // viewport. Mapping from the table would be off by its frame.
        if (QAction* chosen = menu.exec(mStatusIcons->viewport()->mapToGlobal(point))) {
            lstStatusIcons_ContextualMenuItemSelected(chosen->data());
        }
    });

    QWidget* statusHolder = nullptr;
    // The last argument receives the page inside the panel that holds the content. The label and
    // its layout go on that page, not on the panel.
    mIconEditorStatusPanel = TwoPagePanel(page, "panIconEditorStatus", &statusHolder);
    mIconEditorStatus = Label(statusHolder, "lblIconEditorStatus", QString(), true, true);
    auto* statusFill = new QVBoxLayout(statusHolder);
    statusFill->setContentsMargins(0, 0, 0, 0);
    statusFill->addWidget(mIconEditorStatus, 0, Qt::AlignTop);
    mIconEditorStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);

    mIconText = new TextFieldUndo(page);
    mIconText->setObjectName(QStringLiteral("txtIconText"));
    mIconText->setMinimumSize(267, 24);
    mIconText->setPlaceholderText(QStringLiteral("Emoji, symbol or short text"));
    mIconText->setMaxLength(kIconTextLimit);
    mMenuBarIconLabel->setBuddy(mIconText);
    mIconText->CaptureEnterKey = false;
    connect(mIconText, &TextFieldUndo::TextChanged, this, [this] { txtIconText_TextChanged(); });

    mChooseIconImage = Button(page, "btnChooseIconImage", QSize(131, 24), QStringLiteral("Choose Image…"));
    connect(mChooseIconImage, &QPushButton::clicked, this, [this] { btnChooseIconImage_Pressed(); });
    // A button caption shows a doubled ampersand as one.
    mIconCharacters = Button(page, "btnIconCharacters", QSize(144, 24),
                             PlatformWords::CharacterPalette() + QStringLiteral("…"));
    connect(mIconCharacters, &QPushButton::clicked, this, [this] { btnIconCharacters_Pressed(); });
    mQuickIconsLabel = Label(page, "lblQuickIcons", QStringLiteral("Quick icons"));

    mIconTextPreview = new Canvas(page);
    mIconTextPreview->setObjectName(QStringLiteral("cvsIconTextPreview"));
    mIconTextPreview->setFixedSize(32, 32);
    mIconTextPreview->setFocusPolicy(Qt::NoFocus);
    connect(mIconTextPreview, &Canvas::Paint, this,
            [this](QPainter* g) { PaintIconTextPreview(*g, mIconTextPreview->width(), mIconTextPreview->height()); });

    mSepAppearanceIcon = Separator(page, "sepAppearanceIcon");
    mSepAppearanceItems = Separator(page, "sepAppearanceItems");

    // Labels fill the 120 pixels after the margin, so controls start at 20 + 120 + 10 = 150.
    DesignColumn column(page, QMargins(20, 20, 20, 20), 2, 10);
    column.SetColumnWidth(0, 120);
    column.Row(mShowAppIcons, 20);
    column.Gap(12);
    column.Row(mSepAppearanceItems, 1);
    column.Gap(15);
    column.NewRow(24);
    column.Put(mFolderOrderLabel, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    column.Put(mFolderOrder, 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
    column.Gap(14);
    column.Row(mSepAppearanceIcon, 1);
    // The preview stands 4 above and below the field beside it.
    column.Gap(9);
    // A field 24 high starts 9 + 4 = 13 below the separator, and the buttons come 4 + 4 = 8 below
    // the field.
    column.NewRow(32);
    column.Put(mMenuBarIconLabel, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    auto* iconRow = new QHBoxLayout;
    iconRow->setSpacing(12);
    // Only the field stretches, taking the width that the preview and the spacing leave over.
    iconRow->addWidget(mIconText, 1, Qt::AlignVCenter);
    iconRow->addWidget(mIconTextPreview, 0, Qt::AlignVCenter);
    column.Put(iconRow, 1);
    column.Gap(4);
    column.NewRow(24);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(12);
    buttonRow->addWidget(mIconCharacters);
    buttonRow->addStretch(1);
    buttonRow->addWidget(mChooseIconImage);
    column.Put(buttonRow, 1);
    // The status line takes room only while it says something.
    column.Gap(12);
    column.Row(mIconEditorStatusPanel, 1);
    column.Gap(12);
    column.Row(mQuickIconsLabel, 17, Qt::AlignLeft | Qt::AlignVCenter);
    column.Gap(8);
    column.Row(mStatusIcons, kGalleryRowHeight * kGalleryRows + 4);
    column.Finish();

    // Tab goes as the eye reads: down the pane, left to right in a row.
    setTabOrder(mShowAppIcons, mFolderOrder);
    setTabOrder(mFolderOrder, mIconText);
    // The image button is created before the characters button but stands to its right, so
    // creation order alone would visit the two the wrong way round.
    setTabOrder(mIconText, mIconCharacters);
    setTabOrder(mIconCharacters, mChooseIconImage);
    setTabOrder(mChooseIconImage, mStatusIcons);
}
