/*
 * Shows a one-button message by choosing a window class from the flags, filling its pane and
 * fitting the window to the text. MsgBox picks the class, BuildMessageWindow constructs and places
 * the window, and MsgBox_Setup splits the text, stacks the controls and sets the height through
 * SetHostHeight. Placing must come before the setup, which measures the room below the window's
 * top edge; showing comes last, once the height is known.
 */
#include "windows/messages/MsgBox.h"

#include "controls/ExtensionRectControl.h"
#include "foundation/TextValues.h"
#include "windows/WindowHelpers.h"
#include "windows/messages/MessagePane.h"
#include "windows/messages/MessageShownHook.h"
#include "windows/messages/MessageWindow.h"
#include "windows/messages/ModalMessageWindow.h"
#include "windows/messages/WindowModalMessageWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <memory>

namespace {

// Layout of the pane that the sizing depends on.
constexpr int kHeaderTop = 15;
constexpr int kIconBottomGap = 15 + 64 + 12;
constexpr int kHeaderToDescription = 8;
constexpr int kAboveButton = 12;
constexpr int kBelowButton = 20;
constexpr int kScreenBottomMargin = 20;

const QString kParagraphBreak = QStringLiteral("\n\n");

void SetHostHeight(QWidget* host, int height)
{
    // SetMessageHeight adds the menu bar and moves the pane at once. A pane hosted in another kind
    // of window gets a plain resize.
    if (auto* messageWindow = qobject_cast<MessageWindowBase*>(host)) {
        messageWindow->SetMessageHeight(height);
    } else {
        host->resize(host->width(), height);
    }
}

// Creates the window, fills it, and hands it over only once filling worked.
template <class Window>
Window* BuildMessageWindow(const QString& text, bool quotesToDouble, const QWidget* modalParent, bool alertAnimation)
{
    auto window = std::make_unique<Window>();
    if (modalParent) {
        window->PlaceWindowModalOver(modalParent);
    }
    if (alertAnimation) {
        window->SetAnimationStyle(2);
    }
    MessageBoxes::MsgBox_Setup(window->ctnMsgBox(), text, quotesToDouble);
    // Queued before the window is shown, because a modal show blocks and the hook has to run
    // during that wait.
    MessageShownHook::Announce(window.get());
    return window.release();
}

} // namespace

namespace MessageBoxes {

void MsgBox(const QString& text, bool quotesToDouble, bool modal, bool windowModal, WindowBase* parent)
{
    // A window-modal request without a parent falls back to the application-modal or the plain
    // window, depending on modal.
    const bool overParent = windowModal && parent;
    if (modal && overParent) {
        BuildMessageWindow<WindowModalMessageWindow>(text, quotesToDouble, parent, false)->ShowModal(parent);
    } else if (modal) {
        BuildMessageWindow<ModalMessageWindow>(text, quotesToDouble, nullptr, true)->ShowModal();
    } else if (overParent) {
        BuildMessageWindow<WindowModalMessageWindow>(text, quotesToDouble, parent, false)->Show(parent);
    } else {
        BuildMessageWindow<MessageWindow>(text, quotesToDouble, nullptr, true)->Show(QString(), false);
    }
}

void MsgBox_Setup(MessagePane* box, const QString& text, bool quotesToDouble)
{
    if (!box) {
        return;
    }
    QWidget* host = box->ownerWindow() ? static_cast<QWidget*>(box->ownerWindow()) : box->window();
    QLabel* header = box->lblHeader();
    QLabel* description = box->lblDescription();
    QPushButton* button = box->btnDismiss();
    // Heights are measured with the fonts the labels will be shown in.
    box->ensurePolished();

    QString message = TextValues::EnsureUTF8Encoding(text);
    if (quotesToDouble) {
        message.replace(QLatin1Char('\''), QLatin1Char('"'));
    }
    // Pairs must be replaced first: otherwise "a\r\nb" would turn into "a\n\nb" and be split as
    // two paragraphs.
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    message.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QString headerText = message;
    QString descriptionText;
    // "A\n\nB\n\nC" gives header "A" and description "B\n\nC". Text without a break goes wholly
    // into the header, and text that starts with one has an empty header, which is hidden.
    if (message.contains(kParagraphBreak)) {
        QStringList paragraphs = message.split(kParagraphBreak);
        headerText = paragraphs.takeFirst();
        descriptionText = paragraphs.join(kParagraphBreak);
    }

    int descriptionTop = kHeaderTop;
    if (!headerText.isEmpty()) {
        header->setVisible(true);
        header->setText(headerText);
        header->resize(header->width(), ExtensionRectControl::GetBestHeight(header));
        descriptionTop = header->y() + header->height() + kHeaderToDescription;
    } else {
        header->setVisible(false);
    }
    description->move(description->x(), descriptionTop);
    description->setText(descriptionText);
    description->resize(description->width(), ExtensionRectControl::GetBestHeight(description));

    // The button sits 12 below the description but never above 91 here. A description at 39 that
    // is 20 tall gives 71, so 91 is used; one 60 tall gives 111.
    int buttonTop = qMax(description->y() + description->height() + kAboveButton, kIconBottomGap);
    button->move(button->x(), buttonTop);
    const int wantedHeight = buttonTop + button->height() + kBelowButton;

    const QScreen* screen = WindowHelpers::Screen(host);
    if (!screen) {
        SetHostHeight(host, wantedHeight);
        return;
    }
    const QRect usable = screen->availableGeometry();
    const int limit = usable.top() + (usable.height() - kScreenBottomMargin);
    const int windowTop = host->geometry().top();
    if (windowTop + wantedHeight <= limit) {
        SetHostHeight(host, wantedHeight);
        return;
    }

    // Too tall for the display: cut the description so that the button stays
    // on screen. The icon no longer counts, so the button may sit beside it.
    const int largestDescription = limit - windowTop - (description->y() + button->height() + kBelowButton);
    // The text's own height still caps the result, since a short description can end up here when
    // only the icon gap made the window too tall.
    const int descriptionHeight = qMin(largestDescription, ExtensionRectControl::GetBestHeight(description));
    description->resize(description->width(), qMax(0, descriptionHeight));
    buttonTop = description->y() + descriptionHeight + kAboveButton;
    button->move(button->x(), buttonTop);
    SetHostHeight(host, buttonTop + button->height() + kBelowButton);
}

} // namespace MessageBoxes
