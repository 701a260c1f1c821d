/*
 * Runs a contact choice from pop-up list to owner in two stages, because access to the address
 * book is answered asynchronously. The list is built from all cards; picking one raises
 * mPendingSelections and sends its identifier through Setup to the ContactsStore. When the answer
 * is in, ReadChosenContact checks access, reads the card again and calls the owner. DidClose
 * reports the closing once, and the store object is released by whichever comes last, the closing
 * or the final waiting choice.
 */
#include "bugreporter/ContactPicker.h"

#include "bugreporter/ContactCardFields.h"
#include "bugreporter/ContactPickerInterface.h"
#include "bugreporter/ContactsStore.h"
#include "core/DebugLog.h"
#include "platform/DesktopActions.h"
#include "platform/SystemLog.h"

#include <QMenu>
#include <QScopeGuard>

ContactPicker::ContactPicker(QObject* parent)
    : QObject(parent)
{
    Setup();
}

// The menu is a child of the view, which may have deleted it already; the QPointer is null then,
// so it is not deleted twice.
ContactPicker::~ContactPicker()
{
    if (mMenu) {
        delete mMenu;
    }
}

void ContactPicker::Setup(std::function<void()> then)
{
    if (!Platform::ContactStore().Available()) {
        Platform::Desktop().Beep();
        DebugLogging::LogDebugLine(QStringLiteral("Your address book entry is not available."));
        return;
    }
    if (!xBook) {
        xBook = new ContactsStore(this);
    }
    // The continuation runs on refusal as well as on consent, so it has to check the access state
    // itself.
    xBook->Authorize(std::move(then));
}

void ContactPicker::showRelativeToRect(const QRect& rect, QWidget* view, int preferredEdge)
{
    Q_UNUSED(preferredEdge);
    if (mMenu) {
        return;
    }
    mMenu = new QMenu(view);
    mMenu->setObjectName(QStringLiteral("ContactPicker"));
    const QList<Platform::ContactCard> cards = Platform::ContactStore().AllContacts();
    for (const Platform::ContactCard& card : cards) {
        QString caption = ContactCardFields::DisplayName(card);
        const QString email = ContactCardFields::FirstEMail(card);
        if (!email.isEmpty()) {
            // Name and address give "Ann Lee <address>"; a card without a name shows the bare
            // address.
            caption += caption.isEmpty() ? email : QStringLiteral(" <") + email + QLatin1Char('>');
        }
        QAction* action = mMenu->addAction(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        connect(action, &QAction::triggered, this, [this, card] { DidSelectContact(card); });
    }
    if (cards.isEmpty()) {
        mMenu->addAction(QStringLiteral("No Contacts"))->setEnabled(false);
    }
    // The choice is taken before the list reports its closing.
    connect(mMenu, &QMenu::aboutToHide, this,
            [this] { QMetaObject::invokeMethod(this, &ContactPicker::DidClose, Qt::QueuedConnection); });
    // The list opens to the right of the control, as a popover would.
    const QPoint at = view ? view->mapToGlobal(QPoint(view->width(), rect.top())) : QPoint();
    mMenu->popup(at);
}

// Hiding the menu leads to DidClose through aboutToHide. With no menu there is no such signal, so
// DidClose is called directly and the owner still hears of the closing.
void ContactPicker::Close()
{
    if (mMenu) {
        mMenu->hide();
    } else if (!HasBeenClosed) {
        DidClose();
    }
}

void ContactPicker::DidSelectContact(const Platform::ContactCard& contact)
{
    const QString identifier = contact.Identifier;
    ++mPendingSelections;
    QPointer<ContactPicker> self(this);
    Setup([self, identifier] {
        if (self) {
            self->ReadChosenContact(identifier);
        }
    });
}

void ContactPicker::ReadChosenContact(const QString& identifier)
{
    --mPendingSelections;
    // A picker closed while the choice waited for access lets its store go now.
    const auto release = qScopeGuard([this] {
        // Runs on every return below. With the picker closed and one choice waiting, the count has
        // just gone from 1 to 0 and the store is released, even if the card could not be read.
        if (HasBeenClosed && mPendingSelections == 0) {
            ReleaseBook();
        }
    });
    Platform::Contacts& store = Platform::ContactStore();
    if (!xBook || !store.Available()) {
        Platform::Log().Write(QStringLiteral("Your address book entry is not available."));
        return;
    }
    if (store.AuthorizationStatus() != Platform::Contacts::kAuthorized) {
        Platform::Desktop().Beep();
        Platform::Log().Write(
            QStringLiteral("Your address book entry could not be read: access to the address book was denied."));
        return;
    }
    QList<Platform::ContactCard> cards;
    QString error;
    if (!store.ContactsWithIdentifiers({identifier}, cards, error)) {
        DebugLogging::LogDebugLine(error);
        Platform::Desktop().Beep();
        return;
    }
    // The read succeeded but found no such card, for example one removed since the list was built;
    // the owner is not called.
    if (cards.isEmpty()) {
        return;
    }
    if (xInterface) {
        xInterface->ContactSelected(cards.first());
    }
}

// QMenu announces its hiding before the chosen action fires. Being queued from there, this runs
// after DidSelectContact has raised the count, so the store is not dropped under that choice. The
// flag keeps the owner from being told twice.
void ContactPicker::DidClose()
{
    if (HasBeenClosed) {
        return;
    }
    HasBeenClosed = true;
    if (mPendingSelections == 0) {
        ReleaseBook();
    }
    if (xInterface) {
        xInterface->ContactPickerClosed();
    }
}

void ContactPicker::ReleaseBook()
{
    if (xBook) {
        xBook->deleteLater();
        xBook = nullptr;
    }
}
