#pragma once

#include "platform/ServiceSlot.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace Platform {

// One card of the contact store.
struct ContactCard {
    enum Type : int { kPerson = 0, kOrganization = 1 };

    QString Identifier;
    int ContactType = kPerson;
    QString OrganizationName;
    QString NamePrefix;
    QString GivenName;
    QString MiddleName;
    QString FamilyName;
    QString NameSuffix;
    // In the card's own order.
    QStringList EMailAddresses;
};

// The user's contacts. Main thread only.
class Contacts {
public:
    // The access states, numbered as the program stores them.
    enum Authorization : int { kNotDetermined = 0, kRestricted = 1, kDenied = 2, kAuthorized = 3 };

    using AccessAnswer = std::function<void(bool granted, const QString& error)>;

    virtual ~Contacts() = default;

    virtual bool Available() const = 0;
    virtual int AuthorizationStatus() const = 0;
    // Asks for access without waiting: the answer comes later, from the
    // event loop, never inside this call.
    virtual void RequestAccess(AccessAnswer answer) = 0;
    // The cards a picker offers.
    virtual QList<ContactCard> AllContacts() const = 0;
    // The cards with those identifiers, read afresh; false with the reason
    // when the store cannot be read.
    virtual bool ContactsWithIdentifiers(const QStringList& identifiers, QList<ContactCard>& cards,
                                         QString& error) const = 0;
};

inline Contacts& ContactStore()
{
    return ServiceSlot<Contacts>::Get();
}

} // namespace Platform
