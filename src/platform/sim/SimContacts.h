#pragma once

#include "platform/Contacts.h"

namespace Platform::Sim {

// A scripted contact store. Access requests wait until the test answers
// them with AnswerPending, so a test decides what happens meanwhile.
class SimContacts final : public Contacts {
public:
    bool IsAvailable = true;
    int Status = kAuthorized;
    bool Grant = true;
    QString AccessError;
    QString FetchError;
    QList<ContactCard> Cards;

    bool Available() const override { return IsAvailable; }
    int AuthorizationStatus() const override { return Status; }
    void RequestAccess(AccessAnswer answer) override { mPending.push_back(std::move(answer)); }
    QList<ContactCard> AllContacts() const override { return Cards; }
    bool ContactsWithIdentifiers(const QStringList& identifiers, QList<ContactCard>& cards,
                                 QString& error) const override;

    int PendingRequests() const { return int(mPending.size()); }
    // Answers every request made so far with Grant and AccessError.
    void AnswerPending();

private:
    QList<AccessAnswer> mPending;
};

} // namespace Platform::Sim
