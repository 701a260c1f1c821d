/*
 * Serves a contact list of one card, built afresh at each call from the current user's password
 * entry and $EMAIL. AllContacts passes both to CardFor, and the lookup by identifier returns that
 * same card when its fixed identifier is among those asked for.
 */
#include "platform/linux/OwnCardContacts.h"

#include <QCoreApplication>
#include <QTimer>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace Platform::Linux {

namespace {

const QString kOwnCardId = QStringLiteral("own-card");

QString AccountFullName()
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A missing entry is no error code: the call returns 0 and leaves found null.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) {
        return {};
    }
    // "Full Name,Room 1" gives "Full Name"; an empty first field falls back to the login name.
    QString name = found->pw_gecos ? QString::fromUtf8(found->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed()
                                   : QString();
    return name.isEmpty() ? QString::fromUtf8(found->pw_name) : name;
}

} // namespace

ContactCard OwnCardContacts::CardFor(const QString& fullName, const QString& email)
{
    ContactCard card;
    card.Identifier = kOwnCardId;
    const QString name = fullName.simplified();
    // "One Two Three" becomes given name "One Two" and family name "Three".
    const qsizetype lastSpace = name.lastIndexOf(QLatin1Char(' '));
    if (lastSpace < 0) {
        card.GivenName = name;
    } else {
        card.GivenName = name.left(lastSpace);
        card.FamilyName = name.mid(lastSpace + 1);
    }
    if (!email.trimmed().isEmpty()) {
        card.EMailAddresses << email.trimmed();
    }
    return card;
}

void OwnCardContacts::RequestAccess(AccessAnswer answer)
{
    // The answer runs from the event loop, after this call has returned.
    QTimer::singleShot(0, QCoreApplication::instance(), [answer] { answer(true, QString()); });
}

QList<ContactCard> OwnCardContacts::AllContacts() const
{
    return {CardFor(AccountFullName(), qEnvironmentVariable("EMAIL"))};
}

bool OwnCardContacts::ContactsWithIdentifiers(const QStringList& identifiers, QList<ContactCard>& cards,
                                              QString& error) const
{
    cards.clear();
    error.clear();
    if (identifiers.contains(kOwnCardId)) {
        cards = AllContacts();
    }
    return true;
}

} // namespace Platform::Linux
