#include "programwindows/configimport/ImportConfigurationWindow.h"

#include "controls/PagePanel.h"
#include "controls/PlainTextLabel.h"
#include "controls/popup/PopupMenu.h"
#include "controls/segmented/SegmentedButton.h"
#include "controls/table/SidebarTable.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

template <class Control>
Control* ImportControl(Control* control, const char* name, const QRect& frame)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(frame);
    return control;
}

PlainTextLabel* ImportLabel(QWidget* parent, const char* name, const QString& text, const QRect& frame, bool small,
                            bool multiLine, bool centred)
{
    auto* label = ImportControl(new PlainTextLabel(text, parent), name, frame);
    label->setWordWrap(multiLine);
    label->setAlignment(centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop));
    label->setFocusPolicy(Qt::NoFocus);
    if (small) {
        QFont font = label->font();
        font.setPointSizeF(std::max(7.0, font.pointSizeF() - 2));
        label->setFont(font);
    }
    return label;
}

// A page of the panel: it spans the panel, and its controls are placed in
// window coordinates by LayoutControls, so pages carry no offset of their own.
QWidget* ImportPage(PagePanel* panel)
{
    auto* page = new QWidget(panel);
    page->setAttribute(Qt::WA_TranslucentBackground);
    panel->addWidget(page);
    return page;
}

} // namespace

ImportConfigurationWindow::ImportConfigurationWindow(QWidget* parent)
    : WindowBase(parent)
{
    setWindowTitle(QStringLiteral("Import Menu"));
    SetType(kDocument);
    SetHasMaximizeButton(false);
    resize(720, 580);
    setMinimumSize(640, 570);
    setMaximumSize(32000, 32000);
    CreateControls();
}

ImportConfigurationWindow::~ImportConfigurationWindow()
{
    CancelDeferredSteps();
}

QWidget* ImportConfigurationWindow::Content() const
{
    return centralWidget();
}

void ImportConfigurationWindow::CreateControls()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("ImportContent"));
    setCentralWidget(content);

    ImportLabel(content, "lblImportTitle", QStringLiteral("Review Menu Configuration"), QRect(20, 20, 680, 24), false,
                false, false);
    auto* panel = ImportControl(new PagePanel(content), "panImportState", QRect(20, 56, 680, 460));
    panel->setFocusPolicy(Qt::NoFocus);
    QWidget* review = ImportPage(panel);
    QWidget* message = ImportPage(panel);
    QWidget* complete = ImportPage(panel);
    panel->setCurrentIndex(0);

    // Pages hold their controls at the panel's origin; window coordinates
    // are turned into page coordinates by LayoutControls.
    ImportLabel(review, "lblImportSummary", QString(), QRect(20, 56, 680, 52), false, true, false);
    auto* list = ImportControl(new SidebarTable(review), "lstImportDetails", QRect(20, 120, 680, 228));
    list->setColumnCount(1);
    list->setHorizontalHeaderLabels({QString()});
    list->horizontalHeader()->setVisible(true);
    list->horizontalHeader()->setFixedHeight(24);
    list->horizontalHeader()->setStretchLastSection(false);
    // The heading stays over the start of lines as wide as their text.
    list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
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
    list->installEventFilter(this);
    list->setDragEnabled(false);
    list->setShowGrid(false);
    list->setFocusPolicy(Qt::StrongFocus);
    list->setAttribute(Qt::WA_MacShowFocusRect, false);
    list->setAccessibleName(QStringLiteral("Imported items"));

    PlainTextLabel* modeCaption = ImportLabel(review, "lblImportMode", QStringLiteral("Import:"),
                                              QRect(20, 366, 64, 22), false, false, false);
    auto* mode = ImportControl(new PopupMenu(review), "popImportMode", QRect(86, 363, 270, 24));
    // A reader says a choice box's value as its name; its caption names it.
    modeCaption->setBuddy(mode);
    mode->setFocusPolicy(Qt::StrongFocus);
    connect(mode, &PopupMenu::SelectionChanged, this, &ImportConfigurationWindow::popImportMode_SelectionChanged);
    ImportLabel(review, "lblImportModeHelp", QString(), QRect(20, 400, 680, 44), true, true, false);
    ImportLabel(review, "lblImportInlineError", QString(), QRect(20, 450, 680, 58), true, true, false);
    ImportLabel(message, "lblImportError", QString(), QRect(40, 200, 640, 160), false, true, true);
    ImportLabel(complete, "lblImportComplete", QString(), QRect(40, 200, 640, 120), false, true, true);

    auto* actions = ImportControl(new SegmentedButton(content), "segImportActions", QRect(20, 536, 308, 24));
    actions->setFocusPolicy(Qt::StrongFocus);
    connect(actions, &SegmentedButton::Opening, this, &ImportConfigurationWindow::segImportActions_Opening);
    connect(actions, &SegmentedButton::OtherPressed, this, &ImportConfigurationWindow::segImportActions_OtherPressed);

    setTabOrder(list, mode);
    setTabOrder(mode, actions);
    AddMenuHandler(QStringLiteral("EditCopy"), [this] { return CopySelectedDetail(); });
}

bool ImportConfigurationWindow::CopySelectedDetail()
{
    SidebarTable* list = lstImportDetails();
    if (!list->hasFocus() || list->selectionModel()->selectedRows().isEmpty()) {
        return false;
    }
    QString text = list->CellTextAt(list->selectionModel()->selectedRows().first().row(), 0);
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
        if (const QTableWidgetItem* item = list->item(row, 0)) {
            widest = std::max(widest, metrics.horizontalAdvance(item->text()));
        }
    }
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 12;
    list->setColumnWidth(0, std::max(list->viewport()->width(), widest + margins));
}

// Left and Right scroll the details sideways: the list has one column, so
// the keys have no cell to move to.
bool ImportConfigurationWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == lstImportDetails()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
            lstImportDetails()->horizontalScrollBar()->triggerAction(key->key() == Qt::Key_Left
                                                                         ? QAbstractSlider::SliderSingleStepSub
                                                                         : QAbstractSlider::SliderSingleStepAdd);
            return true;
        }
    }
    return WindowBase::eventFilter(watched, event);
}

void ImportConfigurationWindow::LayoutControls()
{
    QWidget* content = Content();
    if (!content) {
        return;
    }
    const int width = content->width();
    const int height = content->height();
    const int w = std::max(480, width - 40);
    PagePanel* panel = panImportState();
    const int panelHeight = std::max(396, height - 120);
    lblImportTitle()->setGeometry(20, 20, w, 24);
    panel->setGeometry(20, 56, w, panelHeight);
    // Page controls sit in window coordinates; the page starts at the panel.
    const QPoint origin = panel->geometry().topLeft();
    const auto place = [&origin](QWidget* control, int left, int top, int controlWidth, int controlHeight) {
        control->setGeometry(left - origin.x(), top - origin.y(), controlWidth, controlHeight);
    };
    place(lblImportSummary(), 20, 56, w, 52);
    const int listHeight = std::max(174, panelHeight - 232);
    place(lstImportDetails(), 20, 120, w, listHeight);
    FitDetailColumn();
    const int modeTop = 120 + listHeight + 18;
    place(lblImportMode(), 20, modeTop, 64, 22);
    place(popImportMode(), 86, modeTop - 3, 270, 24);
    const int helpTop = modeTop + 34;
    place(lblImportModeHelp(), 20, helpTop, w, 44);
    place(lblImportInlineError(), 20, helpTop + 50, w, 58);
    place(lblImportError(), 40, int(56 + (panelHeight - 160) / 2.0), w - 40, 160);
    place(lblImportComplete(), 40, int(56 + (panelHeight - 120) / 2.0), w - 40, 120);
    segImportActions()->setGeometry(20, height - 44, 308, 24);
}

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
