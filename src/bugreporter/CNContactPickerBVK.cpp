/*
 * Lists the platform store's contact cards in a pop-up menu and hands the chosen one to the owner
 * behind xInterface. A choice carries only the card's identifier onward: Setup asks for access,
 * and ReadChosenContact then fetches that card again. Closing takes its own path to DidClose, so
 * the owner can hear of the closing before the card arrives. HasBeenClosed and mPendingSelections
 * together decide when the store object may go.
 */
#include "bugreporter/CNContactPickerBVK.h"

#include "bugreporter/CNContactModule.h"
#include "bugreporter/CNContactPickerInterfaceBVK.h"
#include "bugreporter/ContactsStoreBVK.h"
#include "core/DebugLog.h"
#include "platform/DesktopActions.h"
#include "platform/SystemLog.h"

#include <QMenu>
#include <QScopeGuard>

CNContactPickerBVK::CNContactPickerBVK(QObject* parent)
    : QObject(parent)
{
    // Access is requested as soon as the picker exists, with no continuation, so the question can
    // be out before a list is shown.
    Setup();
}

CNContactPickerBVK::~CNContactPickerBVK()
{
    if (mMenu) {
        delete mMenu;
    }
}

void CNContactPickerBVK::Setup(std::function<void()> then)
{
    if (!Platform::ContactStore().Available()) {
        Platform::Desktop().Beep();
        CoreBasicUI::DebugLogBVK(QStringLiteral("The contact card is not available."));
        return;
    }
    if (!xBook) {
        xBook = new ContactsStoreBVK(this);
    }
    xBook->Authorize(std::move(then));
}

void CNContactPickerBVK::showRelativeToRect(const QRect& rect, QWidget* view, int preferredEdge)
{
    Q_UNUSED(preferredEdge);
    // The menu is hidden on closing, not deleted, so while it exists a second call does nothing.
    if (mMenu) {
        return;
    }
    mMenu = new QMenu(view);
    mMenu->setObjectName(QStringLiteral("ContactPicker"));
    const QList<Platform::ContactCard> cards = Platform::ContactStore().AllContacts();
    for (const Platform::ContactCard& card : cards) {
        QString caption = CNContactModule::DisplayNameBVK(card);
        const QString email = CNContactModule::FirstEMailBVK(card);
        if (!email.isEmpty()) {
            caption += caption.isEmpty() ? email : QStringLiteral(" <") + email + QLatin1Char('>');
        }
        // Qt takes a single & in an action's text as a shortcut mark, so each is doubled: "A & B"
        // is stored as "A && B" and shows as "A & B".
        QAction* action = mMenu->addAction(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        connect(action, &QAction::triggered, this, [this, card] { DidSelectContact(card); });
    }
    if (cards.isEmpty()) {
        mMenu->addAction(QStringLiteral("No Contacts"))->setEnabled(false);
    }
    // The choice is taken before the list reports its closing.
    connect(mMenu, &QMenu::aboutToHide, this,
            [this] { QMetaObject::invokeMethod(this, &CNContactPickerBVK::DidClose, Qt::QueuedConnection); });
    // The list opens to the right of the control, as a popover would.
    const QPoint at = view ? view->mapToGlobal(QPoint(view->width(), rect.top())) : QPoint();
    mMenu->popup(at);
}

void CNContactPickerBVK::Close()
{
    if (mMenu) {
        mMenu->hide();
    } else if (!HasBeenClosed) {
        DidClose();
    }
}

void CNContactPickerBVK::DidSelectContact(const Platform::ContactCard& contact)
{
    const QString identifier = contact.Identifier;
    ++mPendingSelections;
    // The access answer can come after the picker is deleted; the weak pointer then turns the
    // continuation into a no-op.
    QPointer<CNContactPickerBVK> self(this);
    Setup([self, identifier] {
        if (self) {
            self->ReadChosenContact(identifier);
        }
    });
}

void CNContactPickerBVK::ReadChosenContact(const QString& identifier)
{
    // Counted down first, so that the guard below sees only the choices that still wait.
    --mPendingSelections;
    // A picker closed while the choice waited for access lets its store go now.
    const auto release = qScopeGuard([this] {
        if (HasBeenClosed && mPendingSelections == 0) {
            ReleaseBook();
        }
    });
    Platform::Contacts& store = Platform::ContactStore();
    if (!xBook || !store.Available()) {
        Platform::Log().Write(QStringLiteral("The contact card is not available."));
        return;
    }
    if (store.AuthorizationStatus() != Platform::Contacts::kAuthorized) {
        Platform::Desktop().Beep();
        Platform::Log().Write(QStringLiteral("The contact card could not be read: access was denied."));
        return;
    }
    QList<Platform::ContactCard> cards;
    QString error;
    if (!store.ContactsWithIdentifiers({identifier}, cards, error)) {
        CoreBasicUI::DebugLogBVK(error);
        Platform::Desktop().Beep();
        return;
    }
    if (cards.isEmpty()) {
        return;
    }
    if (xInterface) {
        xInterface->ContactSelected(cards.first());
    }
}

void CNContactPickerBVK::DidClose()
{
    if (HasBeenClosed) {
        return;
    }
    HasBeenClosed = true;
    // ReadChosenContact gives up without xBook, so a waiting choice keeps the store alive past the
    // closing.
    if (mPendingSelections == 0) {
        ReleaseBook();
    }
    if (xInterface) {
        xInterface->ContactPickerClosed();
    }
}

void CNContactPickerBVK::ReleaseBook()
{
    if (xBook) {
        // This can run inside the store's own access callback, so deletion is left to the event
        // loop. The cleared pointer makes a later Setup create a new store.
        xBook->deleteLater();
        xBook = nullptr;
    }
}
