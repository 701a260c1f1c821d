/*
 * Builds the import window's control tree once, from the constructor, and keeps its detail list
 * readable, scrollable and copyable. No control pointer is stored here: a control gets an object
 * name when it is created, and the accessors at the end look it up by that name, so both places
 * must spell it alike. The state panel holds its pages in a fixed order: review, error text,
 * completion text. Qt layouts place everything, and LayoutControls adds what they leave out, the
 * size of pages not shown and the width of the detail column.
 */
#include "programwindows/configimport/ImportConfigurationWindow.h"

#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/popup/PopupMenu.h"
#include "controls/segmented/Segment.h"
#include "controls/segmented/SegmentedButton.h"
#include "controls/table/SidebarTable.h"
#include "programwindows/info/FittedLabel.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Hands the control back with its own type, so that creating, naming and storing it fit in one
// expression. The name is the key for findChild and must be unique within the window.
template <class Control>
Control* ImportControl(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

// The small variant is two points under the label's own font but not under 7: 11 becomes 9, while
// 8 would become 6 and is held at 7. A font sized in pixels reports -1 points and so gets 7 too.
PlainTextLabel* ImportLabel(QWidget* parent, const char* name, const QString& text, bool small, bool multiLine,
                            bool centred)
{
    auto* label = ImportControl(new FittedLabel(text, parent), name);
    label->setWordWrap(multiLine);
    label->setAlignment(centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop));
    // A click on a label leaves the focus where it is. CopySelectedDetail depends on the list
    // still having it.
    label->setFocusPolicy(Qt::NoFocus);
    if (small) {
        QFont font = label->font();
        font.setPointSizeF(std::max(7.0, font.pointSizeF() - 2));
        label->setFont(font);
    }
    return label;
}

// A box that keeps room for a label of changing text: at least that high,
// the label at its top as high as its text needs.
QWidget* ImportRoom(QWidget* parent, QWidget* label, int height)
{
    auto* room = new QWidget(parent);
    auto* layout = new QVBoxLayout(room);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Moves the label from the parent it was created with into the room. The accessors still find
    // it, because findChild searches the tree at every depth.
    label->setParent(room);
    layout->addWidget(label, 0, Qt::AlignTop);
    room->setMinimumHeight(height);
    return room;
}

// A page of the panel. It scrolls when the window is too small for it (a
// large font, a small screen), so no control is cut off and the action bar
// below stays in view.
QVBoxLayout* ImportPage(PagePanel* panel)
{
    auto* scroller = new QScrollArea(panel);
    scroller->setFrameShape(QFrame::NoFrame);
    // The page takes the viewport's width, so wrapping labels break at the visible edge and the
    // page only ever needs to scroll up and down.
    scroller->setWidgetResizable(true);
    // The widest fixed row is the mode row, at least 64 + 2 + 270 = 336. A window at its minimum
    // width of 480 leaves 440 between its margins.
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll area accepts the focus by default and would be an extra Tab stop between the list
    // and the controls.
    scroller->setFocusPolicy(Qt::NoFocus);
    // The window's own background shows through: the panel draws none.
    scroller->viewport()->setAutoFillBackground(false);
    // Created without a parent: setWidget below makes the scroll area its owner.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The layout must already be on the page here, as QScrollArea does not show a widget whose
    // layout is added afterwards.
    scroller->setWidget(page);
    // Must follow setWidget, which turns the background filling on.
    page->setAutoFillBackground(false);
    panel->addWidget(scroller);
    // Callers add their controls to this layout and reach the page itself through its
    // parentWidget.
    return layout;
}

// A page with one centred text.
void ImportCentredPage(PagePanel* panel, PlainTextLabel* label)
{
    QVBoxLayout* layout = ImportPage(panel);
    layout->setContentsMargins(20, 0, 20, 0);
    // The label was created under another widget and has to belong to the page, so that it is
    // shown and hidden with it.
    label->setParent(layout->parentWidget());
    // Equal stretches above and below share the spare height and hold the text in the middle.
    layout->addStretch(1);
    layout->addWidget(label);
    layout->addStretch(1);
}

} // namespace

ImportConfigurationWindow::ImportConfigurationWindow(QWidget* parent)
    : WindowBase(parent)
{
    setWindowTitle(QStringLiteral("Import Menu"));
    SetType(kDocument);
    SetHasMaximizeButton(false);
    resize(720, 580);
    // Small enough for a screen at twice the scale; the pages scroll below
    // the room their controls need.
    setMinimumSize(480, 320);
    setMaximumSize(32000, 32000);
    CreateControls();
}

ImportConfigurationWindow::~ImportConfigurationWindow()
{
    // Done while the controls still exist: child widgets are deleted later, in the base class
    // destructor.
    CancelDeferredSteps();
}

// Null until CreateControls has set the central widget, which LayoutControls takes as the sign
// that there is nothing to lay out yet.
QWidget* ImportConfigurationWindow::Content() const
{
    return centralWidget();
}

// Works from top to bottom: title, state panel, action bar. Meant to run once, since a second set
// of controls would carry the same names and the accessors could return either.
void ImportConfigurationWindow::CreateControls()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("ImportContent"));
    setCentralWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);

    PlainTextLabel* title = ImportLabel(content, "lblImportTitle", QStringLiteral("Review Menu Configuration"), false,
                                        false, false);
    column->addWidget(ImportRoom(content, title, 24));
    column->addSpacing(12);
    auto* panel = ImportControl(new PagePanel(content), "panImportState");
    panel->setFocusPolicy(Qt::NoFocus);
    // The only stretching row of the window: the panel takes the height that the title and the
    // action bar leave.
    column->addWidget(panel, 1);
    QVBoxLayout* review = ImportPage(panel);
    QWidget* reviewPage = review->parentWidget();

    review->addWidget(
        ImportRoom(reviewPage, ImportLabel(reviewPage, "lblImportSummary", QString(), false, true, false), 52));
    review->addSpacing(12);
    auto* list = ImportControl(new SidebarTable(reviewPage), "lstImportDetails");
    // Of these 90, the heading takes 24, which leaves 66, or two full rows of 30.
    list->setMinimumHeight(90);
    review->addWidget(list, 1);
    list->setColumnCount(1);
    list->setHorizontalHeaderLabels({QString()});
    list->horizontalHeader()->setVisible(true);
    list->horizontalHeader()->setFixedHeight(24);
    // A stretched last section would be held at the viewport's width, and the width set by
    // FitDetailColumn would have no effect.
    list->horizontalHeader()->setStretchLastSection(false);
    // The heading stays over the start of lines as wide as their text.
    list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Interactive leaves the width to setColumnWidth and to the user. The stretching and contents
    // modes would override both.
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    list->horizontalHeader()->setSectionsMovable(false);
    list->horizontalHeader()->setSortIndicatorShown(false);
    list->verticalHeader()->setVisible(false);
    list->verticalHeader()->setDefaultSectionSize(30);
    list->setAlternatingRowColors(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A detail line longer than the list is read by scrolling sideways.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Lets eventFilter see the arrow keys before the list handles them.
    list->installEventFilter(this);
    list->setDragEnabled(false);
    list->setShowGrid(false);
    list->setFocusPolicy(Qt::StrongFocus);
    list->setAttribute(Qt::WA_MacShowFocusRect, false);
    list->setAccessibleName(QStringLiteral("Imported items"));
    review->addSpacing(15);

    auto* modeRow = new QHBoxLayout;
    modeRow->setSpacing(0);
    PlainTextLabel* modeCaption = ImportLabel(reviewPage, "lblImportMode", QStringLiteral("Import:"), false, false,
                                              false);
    modeCaption->setMinimumWidth(64);
    modeRow->addWidget(modeCaption, 0, Qt::AlignVCenter);
    modeRow->addSpacing(2);
    auto* mode = ImportControl(new PopupMenu(reviewPage), "popImportMode");
    mode->setMinimumSize(270, 24);
    modeRow->addWidget(mode);
    modeRow->addStretch(1);
    review->addLayout(modeRow);
    // A reader says a choice box's value as its name; its caption names it.
    modeCaption->setBuddy(mode);
    mode->setAccessibleName(QStringLiteral("Import"));
    mode->setFocusPolicy(Qt::StrongFocus);
    connect(mode, &PopupMenu::SelectionChanged, this, &ImportConfigurationWindow::popImportMode_SelectionChanged);
    review->addSpacing(13);
    review->addWidget(
        ImportRoom(reviewPage, ImportLabel(reviewPage, "lblImportModeHelp", QString(), true, true, false), 44));
    review->addSpacing(6);
    // The room is there while the text is empty, so an error of up to 58 in height appears without
    // taking space from the list above, the page's one stretching row.
    review->addWidget(
        ImportRoom(reviewPage, ImportLabel(reviewPage, "lblImportInlineError", QString(), true, true, false), 58));
    review->addSpacing(8);

    // Adding order sets the page index: the review page is 0, this one 1 and the completion text
    // 2.
    ImportCentredPage(panel, ImportLabel(content, "lblImportError", QString(), false, true, true));
    ImportCentredPage(panel, ImportLabel(content, "lblImportComplete", QString(), false, true, true));
    panel->setCurrentIndex(0);

    column->addSpacing(20);
    auto* actions = ImportControl(new SegmentedButton(content), "segImportActions");
    actions->setMinimumHeight(24);
    actions->setFocusPolicy(Qt::StrongFocus);
    actions->setAccessibleName(QStringLiteral("Import actions"));
    // Left alignment keeps the bar at its own width instead of stretching it across the window.
    column->addWidget(actions, 0, Qt::AlignLeft);
    connect(actions, &SegmentedButton::Opening, this, &ImportConfigurationWindow::segImportActions_Opening);
    connect(actions, &SegmentedButton::OtherPressed, this, &ImportConfigurationWindow::segImportActions_OtherPressed);

    // Each pair starts where the one before ended, which is how Qt links them into one chain:
    // list, mode, actions.
    setTabOrder(list, mode);
    setTabOrder(mode, actions);
    AddMenuHandler(MenuCommand::EditCopy, [this] { return CopySelectedDetail(); });
}

// Returns false, with the clipboard untouched, unless the list has the focus and a row is
// selected.
bool ImportConfigurationWindow::CopySelectedDetail()
{
    SidebarTable* list = lstImportDetails();
    if (!list->hasFocus() || list->selectionModel()->selectedRows().isEmpty()) {
        return false;
    }
    // Takes the cell's whole text, including what is scrolled out of view. Single selection means
    // the first row is the only one.
    QString text = list->CellTextAt(list->selectionModel()->selectedRows().first().row(), 0);
    // Keeps the copied detail on one line and in one cell when pasted. Characters are replaced one
    // for one, so a carriage return with a line feed becomes two spaces.
    for (QChar& c : text) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            c = QLatin1Char(' ');
        }
    }
    QApplication::clipboard()->setText(text);
    return true;
}

// The one column is as wide as the longest line, and at least as the list.
void ImportConfigurationWindow::FitDetailColumn()
{
    SidebarTable* list = lstImportDetails();
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (int row = 0; row < list->rowCount(); ++row) {
        // A cell that was never filled has no item.
        if (const QTableWidgetItem* item = list->item(row, 0)) {
            widest = std::max(widest, metrics.horizontalAdvance(item->text()));
        }
    }
    // Item views indent text by the focus frame margin plus one on either side, and 12 is added as
    // slack. With a style margin of 2 this gives 2 * 3 + 12 = 18.
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 12;
    // With margins of 18 in a viewport of 400, a longest line of 350 needs 368, so the column gets
    // 400 and nothing scrolls. A line of 500 makes it 518, and the list scrolls by 118.
    list->setColumnWidth(0, std::max(list->viewport()->width(), widest + margins));
}

// Left and Right scroll the details sideways: the list has one column, so
// the keys have no cell to move to.
bool ImportConfigurationWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == lstImportDetails()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrows pressed with a modifier are not taken here and go on to the base class.
        if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
            lstImportDetails()->horizontalScrollBar()->triggerAction(key->key() == Qt::Key_Left
                                                                         ? QAbstractSlider::SliderSingleStepSub
                                                                         : QAbstractSlider::SliderSingleStepAdd);
            // Consumed even when the bar is already at its end, so the list never acts on these
            // keys itself.
            return true;
        }
    }
    return WindowBase::eventFilter(watched, event);
}

// The layouts place the controls; what they cannot know is how wide the
// details' one column must be.
void ImportConfigurationWindow::LayoutControls()
{
    if (!Content()) {
        return;
    }
    // Pages not shown are laid out as well: their labels have the height
    // their text needs before they first show.
    PagePanel* panel = panImportState();
    for (int index = 0; index < panel->count(); ++index) {
        // A page that is not a scroll area gives null here and is skipped.
        auto* scroller = qobject_cast<QScrollArea*>(panel->widget(index));
        QWidget* page = scroller ? scroller->widget() : nullptr;
        // The page on view gets its size from its own resize events. While the whole window is
        // hidden no page counts as visible, so all of them are laid out here.
        if (!page || scroller->isVisible()) {
            continue;
        }
        scroller->resize(panel->size());
        const int width = panel->width();
        // Wrapping text needs more height the narrower it is, so the height is asked for at the
        // panel's width. In a panel 300 high, a page needing 380 gets 380, and one needing 120
        // gets 300, which keeps centred text in the middle.
        const int height = page->layout()->hasHeightForWidth() ? page->layout()->totalHeightForWidth(width)
                                                               : page->layout()->totalMinimumSize().height();
        page->resize(width, std::max(panel->height(), height));
        // A hidden page has no resize to go by: its layout is run here.
        page->layout()->invalidate();
        page->layout()->activate();
    }
    // Comes last because it reads the viewport's width, which the layout pass above may have
    // changed.
    FitDetailColumn();
}

// The accessors search the object tree on every call and return null while the control does not
// exist. A FittedLabel is found through its base type PlainTextLabel.
PlainTextLabel* ImportConfigurationWindow::lblImportTitle() const
{
    return findChild<PlainTextLabel*>(QStringLiteral("lblImportTitle"));
}

PagePanel* ImportConfigurationWindow::panImportState() const
{
    return findChild<PagePanel*>(QStringLiteral("panImportState"));
}

PlainTextLabel* ImportConfigurationWindow::lblImportSummary() const
{
    return findChild<PlainTextLabel*>(QStringLiteral("lblImportSummary"));
}

SidebarTable* ImportConfigurationWindow::lstImportDetails() const
{
    return findChild<SidebarTable*>(QStringLiteral("lstImportDetails"));
}

PlainTextLabel* ImportConfigurationWindow::lblImportMode() const
{
    return findChild<PlainTextLabel*>(QStringLiteral("lblImportMode"));
}

PopupMenu* ImportConfigurationWindow::popImportMode() const
{
    return findChild<PopupMenu*>(QStringLiteral("popImportMode"));
}

PlainTextLabel* ImportConfigurationWindow::lblImportModeHelp() const
{
    return findChild<PlainTextLabel*>(QStringLiteral("lblImportModeHelp"));
}

PlainTextLabel* ImportConfigurationWindow::lblImportInlineError() const
{
    return findChild<PlainTextLabel*>(QStringLiteral("lblImportInlineError"));
}

PlainTextLabel* ImportConfigurationWindow::lblImportError() const
{
    return findChild<PlainTextLabel*>(QStringLiteral("lblImportError"));
}

PlainTextLabel* ImportConfigurationWindow::lblImportComplete() const
{
    return findChild<PlainTextLabel*>(QStringLiteral("lblImportComplete"));
}

SegmentedButton* ImportConfigurationWindow::segImportActions() const
{
    return findChild<SegmentedButton*>(QStringLiteral("segImportActions"));
}
