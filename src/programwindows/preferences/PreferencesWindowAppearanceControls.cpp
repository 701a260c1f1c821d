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
#include "programwindows/preferences/PreferencesControlMaker.h"
#include "programwindows/preferences/QuickIconDelegate.h"

#include <QHeaderView>
#include <QMenu>
#include <QPainter>

using namespace PreferencesControlMaker;

namespace {

constexpr int kIconTextLimit = 128;
constexpr int kGalleryRowHeight = 40;

} // namespace

void PreferencesWindow::CreateAppearanceControls(QWidget* page)
{
    mShowAppIcons = Checkbox(page, "chkShowAppIcons", {20, 20, 441, 20}, QStringLiteral("Show item icons"));
    connect(mShowAppIcons, &ValueCheckbox::ValueChanged, this, [this] { chkShowAppIcons_ValueChanged(); });

    mFolderOrderLabel = Label(page, "lblFolderOrder", {20, 70, 120, 17}, QStringLiteral("Folders:"), false, false,
                              true);
    mFolderOrder = new PopupMenu(page);
    mFolderOrder->setObjectName(QStringLiteral("popFolderOrder"));
    mFolderOrder->setGeometry(150, 68, 220, 24);
    mFolderOrder->setCurrentIndex(-1);
    mFolderOrderLabel->setBuddy(mFolderOrder);
    connect(mFolderOrder, &PopupMenu::SelectionChanged, this, [this] { popFolderOrder_SelectionChanged(); });

    const QString iconCaption = PlatformWords::MenuBarIcon();
    mMenuBarIconLabel = Label(page, "lblMenuBarIcon", {20, 122, 120, 17},
                              iconCaption.left(1).toUpper() + iconCaption.mid(1) + QLatin1Char(':'), false, false,
                              true);

    mStatusIcons = new StatusIconTable(page);
    mStatusIcons->setObjectName(QStringLiteral("lstStatusIcons"));
    mStatusIcons->setAccessibleName(QStringLiteral("Quick icons"));
    mStatusIcons->setGeometry(20, 226, 441, 204);
    mStatusIcons->setColumnCount(10);
    mStatusIcons->horizontalHeader()->hide();
    mStatusIcons->verticalHeader()->hide();
    mStatusIcons->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    mStatusIcons->verticalHeader()->setDefaultSectionSize(kGalleryRowHeight);
    mStatusIcons->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    mStatusIcons->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mStatusIcons->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mStatusIcons->setShowGrid(true);
    mStatusIcons->setSelectionMode(QAbstractItemView::NoSelection);
    mStatusIcons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mStatusIcons->setFocusPolicy(Qt::StrongFocus);
    mStatusIcons->setContextMenuPolicy(Qt::CustomContextMenu);
    mStatusIcons->setItemDelegate(
        new QuickIconDelegate([this](QPainter& g, int row, int column, int width,
                                     int height) { return PaintQuickIcon(g, row, column, width, height); },
                              mStatusIcons));
    mStatusIcons->installEventFilter(this);
    connect(mStatusIcons, &QTableWidget::cellPressed, this,
            [this](int row, int column) { lstStatusIcons_CellPressed(row, column); });
    connect(mStatusIcons, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        QMenu menu(this);
        lstStatusIcons_ConstructContextualMenu(&menu, point.x(), point.y());
        if (QAction* chosen = menu.exec(mStatusIcons->viewport()->mapToGlobal(point))) {
            lstStatusIcons_ContextualMenuItemSelected(chosen->data());
        }
    });

    QWidget* statusHolder = nullptr;
    mIconEditorStatusPanel = TwoPagePanel(page, "panIconEditorStatus", {20, 188, 441, 1}, &statusHolder);
    mIconEditorStatus = Label(statusHolder, "lblIconEditorStatus", {0, 0, 441, 34}, QString(), true, true);
    mIconEditorStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);

    mIconText = new TextFieldUndo(page);
    mIconText->setObjectName(QStringLiteral("txtIconText"));
    mIconText->setGeometry(150, 120, 267, 24);
    mIconText->setPlaceholderText(QStringLiteral("Emoji, symbol or short text"));
    mIconText->setMaxLength(kIconTextLimit);
    mMenuBarIconLabel->setBuddy(mIconText);
    mIconText->CaptureEnterKey = false;
    connect(mIconText, &TextFieldUndo::TextChanged, this, [this] { txtIconText_TextChanged(); });

    mChooseIconImage = Button(page, "btnChooseIconImage", {330, 152, 131, 24}, QStringLiteral("Choose Image…"));
    connect(mChooseIconImage, &QPushButton::clicked, this, [this] { btnChooseIconImage_Pressed(); });
    // A button caption shows a doubled ampersand as one.
    mIconCharacters = Button(page, "btnIconCharacters", {150, 152, 144, 24},
                             PlatformWords::CharacterPalette() + QStringLiteral("…"));
    connect(mIconCharacters, &QPushButton::clicked, this, [this] { btnIconCharacters_Pressed(); });
    mQuickIconsLabel = Label(page, "lblQuickIcons", {20, 201, 441, 17}, QStringLiteral("Quick icons"));

    mIconTextPreview = new Canvas(page);
    mIconTextPreview->setObjectName(QStringLiteral("cvsIconTextPreview"));
    mIconTextPreview->setGeometry(429, 116, 32, 32);
    mIconTextPreview->setFocusPolicy(Qt::NoFocus);
    connect(mIconTextPreview, &Canvas::Paint, this,
            [this](QPainter* g) { PaintIconTextPreview(*g, mIconTextPreview->width(), mIconTextPreview->height()); });

    mSepAppearanceIcon = Separator(page, "sepAppearanceIcon", {20, 106, 441, 1});
    mSepAppearanceItems = Separator(page, "sepAppearanceItems", {20, 52, 441, 1});

    setTabOrder(mShowAppIcons, mFolderOrder);
    setTabOrder(mFolderOrder, mStatusIcons);
    setTabOrder(mStatusIcons, mIconText);
    setTabOrder(mIconText, mChooseIconImage);
    setTabOrder(mChooseIconImage, mIconCharacters);
}
