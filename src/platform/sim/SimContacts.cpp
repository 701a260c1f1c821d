/*
 * Serves contact cards from the public fields a test fills in, and holds access requests until
 * they are answered.
 */
#include "platform/sim/SimContacts.h"

namespace Platform::Sim {

bool SimContacts::ContactsWithIdentifiers(const QStringList& identifiers, QList<ContactCard>& cards,
                                          QString& error) const
{
    cards.clear();
    if (!FetchError.isEmpty()) {
        error = FetchError;
        return false;
    }
    // Cards come in store order, not in the order asked, and unknown identifiers are skipped
    // without an error.
    for (const ContactCard& card : Cards) {
        if (identifiers.contains(card.Identifier)) {
            cards << card;
        }
    }
    return true;
}

void SimContacts::AnswerPending()
{
    // Emptied before the answers run, so a request made from inside one waits for the next call.
    const QList<AccessAnswer> pending = std::move(mPending);
    mPending.clear();
    for (const AccessAnswer& answer : pending) {
        answer(Grant, AccessError);
    }
}

} // namespace Platform::Sim
