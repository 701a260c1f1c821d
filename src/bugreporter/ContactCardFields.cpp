/*
 * Turns a contact card into the two strings the picker's captions are made of, a display name and
 * a first e-mail address, with an empty string where the card has none.
 */
#include "bugreporter/ContactCardFields.h"

#include "core/DebugLog.h"

#include <QStringList>

namespace ContactCardFields {

QString FirstEMail(const Platform::ContactCard& contact)
{
    return contact.EMailAddresses.isEmpty() ? QString() : contact.EMailAddresses.first();
}

QString DisplayName(const Platform::ContactCard& contact)
{
    switch (contact.ContactType) {
    case Platform::ContactCard::kOrganization:
        return contact.OrganizationName;
    case Platform::ContactCard::kPerson: {
        QStringList parts;
        // Empty parts are dropped before joining, so no double spaces arise: "Dr", "Ann", an empty
        // middle name and "Lee" give "Dr Ann Lee".
        for (const QString& part :
             {contact.NamePrefix, contact.GivenName, contact.MiddleName, contact.FamilyName, contact.NameSuffix}) {
            if (!part.isEmpty()) {
                parts << part;
            }
        }
        return parts.join(QLatin1Char(' '));
    }
    default:
        DebugLogging::LogDebugLine(QStringLiteral("A contact field of an unknown kind was asked for."));
        return {};
    }
}

} // namespace ContactCardFields
