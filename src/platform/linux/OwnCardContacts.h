#pragma once

#include "platform/Contacts.h"

namespace Platform::Linux {

// Linux desktops share no address book: the store holds the user's own
// card, named from the account's full name, with the address of $EMAIL
// when the user keeps one there. Reading it needs no permission.
class OwnCardContacts final : public Contacts {
public:
    bool Available() const override { return true; }
    int AuthorizationStatus() const override { return kAuthorized; }
    void RequestAccess(AccessAnswer answer) override;
    QList<ContactCard> AllContacts() const override;
    bool ContactsWithIdentifiers(const QStringList& identifiers, QList<ContactCard>& cards,
                                 QString& error) const override;

    // The card for a full name and an address.
    static ContactCard CardFor(const QString& fullName, const QString& email);
};

} // namespace Platform::Linux
