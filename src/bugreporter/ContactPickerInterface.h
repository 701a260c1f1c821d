#pragma once

#include "platform/Contacts.h"

// What a contact picker tells its owner.
class ContactPickerInterface {
public:
    virtual void ContactSelected(const Platform::ContactCard& contact) = 0;
    virtual void ContactPickerClosed() = 0;

protected:
    ~ContactPickerInterface() = default;
};
