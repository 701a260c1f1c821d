#pragma once

#include "platform/Contacts.h"

// What the report form takes from a contact card.
namespace ContactCardFields {

// The card's first address in its own order, even an empty one; empty
// without addresses.
QString FirstEMail(const Platform::ContactCard& contact);

// A person's non-empty name parts joined by spaces; an organisation's name;
// empty, with a debug-log line, for any other kind of card.
QString DisplayName(const Platform::ContactCard& contact);

} // namespace ContactCardFields
