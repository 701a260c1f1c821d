#include "windows/messages/MessagePane.h"

#include "controls/ApplicationIconCanvas.h"
#include "windows/WindowBase.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Distance of the labels' and the button's right edges from the pane's right
// edge; they are locked to it.
constexpr int kRightMargin = 32;
constexpr int kLabelLeft = 96;
constexpr int kButtonWidth = 80;

// The small system font: the regular one at the ratio of 11 to 13 points.
QFont SmallSystemFont(const QFont& base)
{
    QFont font = base;
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * 11.0 / 13.0);
    } else if (font.pixelSize() > 0) {
        font.setPixelSize(qMax(1, font.pixelSize() * 11 / 13));
    }
    return font;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& frame)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Messages carry outside texts: never interpret them as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setGeometry(frame);
    return label;
}

} // namespace

MessagePane::MessagePane(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ctnMsgBox"));
    // Transparent and without focus of its own; Tab moves between its controls.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    resize(kDesignWidth, kDesignHeight);

    auto* icon = new ApplicationIconCanvas(this);
    icon->setObjectName(QStringLiteral("cvsAppIcon"));
    icon->setGeometry(16, 15, 64, 64);

    QLabel* header = MakeLabel(this, QStringLiteral("lblHeader"), QRect(kLabelLeft, 15, 347, 17));
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);

    QLabel* description = MakeLabel(this, QStringLiteral("lblDescription"), QRect(kLabelLeft, 40, 347, 14));
    description->setFont(SmallSystemFont(description->font()));

    auto* button = new QPushButton(tr("OK"), this);
    button->setObjectName(QStringLiteral("btnDismiss"));
    button->setGeometry(363, 66, kButtonWidth, 20);
    button->setDefault(true);
    connect(button, &QPushButton::clicked, this, &MessagePane::btnDismiss_Pressed);
}

ApplicationIconCanvas* MessagePane::cvsAppIcon() const
{
    return findChild<ApplicationIconCanvas*>(QStringLiteral("cvsAppIcon"), Qt::FindDirectChildrenOnly);
}

QLabel* MessagePane::lblHeader() const
{
    return findChild<QLabel*>(QStringLiteral("lblHeader"), Qt::FindDirectChildrenOnly);
}

QLabel* MessagePane::lblDescription() const
{
    return findChild<QLabel*>(QStringLiteral("lblDescription"), Qt::FindDirectChildrenOnly);
}

QPushButton* MessagePane::btnDismiss() const
{
    return findChild<QPushButton*>(QStringLiteral("btnDismiss"), Qt::FindDirectChildrenOnly);
}

void MessagePane::Event_Opening()
{
    // A message window never shows in the Window menu, not even the plain one.
    if (WindowBase* host = ownerWindow()) {
        host->IncludeInWindowMenu = false;
    }
    // Return must reach "OK" whichever control the user clicked last.
    if (QPushButton* button = btnDismiss()) {
        button->setFocus(Qt::OtherFocusReason);
    }
    emit Opening();
}

void MessagePane::btnDismiss_Pressed()
{
    if (WindowBase* host = ownerWindow()) {
        host->close();
    }
}

void MessagePane::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Children are shown before their window, so this runs ahead of the
    // window's own opening and its Window menu rebuild.
    if (!mOpened) {
        mOpened = true;
        Event_Opening();
    }
}

void MessagePane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Labels are locked left, top and right; the button top and right.
    const int labelWidth = qMax(0, width() - kLabelLeft - kRightMargin);
    for (QLabel* label : {lblHeader(), lblDescription()}) {
        if (label) {
            label->resize(labelWidth, label->height());
        }
    }
    if (QPushButton* button = btnDismiss()) {
        button->move(width() - kRightMargin - kButtonWidth, button->y());
    }
}

void MessagePane::keyPressEvent(QKeyEvent* event)
{
    // "OK" is the default button: Return and Enter press it from anywhere in
    // the pane.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (QPushButton* button = btnDismiss()) {
            button->click();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}
