#include "windows/messages/MessageWindowBase.h"

#include "windows/messages/MessagePane.h"

#include <QApplication>
#include <QScreen>

// The base window registers the standard menu handlers for every window, so
// the message windows add none of their own.
MessageWindowBase::MessageWindowBase(int type, bool hasCloseButton)
{
    Layout(type, hasCloseButton);
    CreateControls();
}

MessagePane* MessageWindowBase::ctnMsgBox() const
{
    return findChild<MessagePane*>(QStringLiteral("ctnMsgBox"), Qt::FindDirectChildrenOnly);
}

void MessageWindowBase::SetMessageHeight(int height)
{
    mContentHeight = qBound(kMinimumSize, height, kMaximumSize);
    const int menuBar = MenuBarHeight();
    // Fixed, because the user must not resize a message window.
    setFixedHeight(mContentHeight + menuBar);
    // A hidden window lays out its content only when shown; the pane must
    // follow at once, as the message call measures it before showing.
    if (MessagePane* pane = ctnMsgBox()) {
        pane->setGeometry(0, menuBar, width(), mContentHeight);
    }
}

void MessageWindowBase::CentreOnScreenOf(const QWidget* reference)
{
    if (!reference) {
        reference = QApplication::activeWindow();
    }
    QScreen* screen = reference ? reference->screen() : nullptr;
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void MessageWindowBase::PlaceWindowModalOver(const QWidget* parent)
{
    if (!parent) {
        return;
    }
    const QRect frame = parent->window()->geometry();
    move(frame.x() + (frame.width() - width()) / 2, frame.y());
}

void MessageWindowBase::Opening()
{
    // The base window may have given a document window the main menu bar as
    // it opened; the message keeps its content height below it.
    if (mContentHeight > 0 && height() != mContentHeight + MenuBarHeight()) {
        SetMessageHeight(mContentHeight);
    }
}

void MessageWindowBase::Layout(int type, bool hasCloseButton)
{
    SetType(type);
    SetHasCloseButton(hasCloseButton);
    SetHasMinimizeButton(false);
    SetHasMaximizeButton(false);
    setWindowTitle(QString());
    setMinimumSize(kMinimumSize, kMinimumSize);
    setMaximumSize(kMaximumSize, kMaximumSize);
    resize(MessagePane::kDesignWidth, MessagePane::kDesignHeight);
    SetResizeable(false);
    CentreOnScreenOf(nullptr);
}

void MessageWindowBase::CreateControls()
{
    CreateControls0();
}

void MessageWindowBase::CreateControls0()
{
    auto* pane = new MessagePane;
    pane->SetOwnerWindow(this);
    setCentralWidget(pane);
    pane->setGeometry(0, 0, MessagePane::kDesignWidth, MessagePane::kDesignHeight);
}

int MessageWindowBase::MenuBarHeight() const
{
    // A bar added to a window on screen is shown only later, so only one
    // hidden on purpose counts as absent.
    const QWidget* bar = menuWidget();
    if (!bar || (bar->isHidden() && bar->testAttribute(Qt::WA_WState_ExplicitShowHide))) {
        return 0;
    }
    return bar->sizeHint().height();
}
