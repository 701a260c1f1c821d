#pragma once

#include "platform/Contacts.h"

// What the report form takes from a contact card.
namespace CNContactModule {

// The card's first address in its own order, even an empty one; empty
// without addresses.
QString FirstEMailBVK(const Platform::ContactCard& contact);

// A person's non-empty name parts joined by spaces; an organisation's name;
// empty, with a debug-log line, for any other kind of card.
QString DisplayNameBVK(const Platform::ContactCard& contact);

} // namespace CNContactModule
