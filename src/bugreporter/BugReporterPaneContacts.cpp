#include "bugreporter/BugReporterPane.h"

#include "bugreporter/ContactCardFields.h"
#include "bugreporter/ContactPicker.h"
#include "controls/PushButton.h"
#include "controls/text/TextFieldUndo.h"

void BugReporterPane::btnAutoFill_Opening()
{
    btnAutoFill()->show();
}

void BugReporterPane::btnAutoFill_Pressed()
{
    if (xPicker) {
        return;
    }
    // The picker asks for access without waiting; the form may close before
    // the answer, and then nothing reaches it.
    xPicker = new ContactPicker(this);
    xPicker->xInterface = this;
    xPicker->showRelativeToRect(QRect(0, 0, 200, 300), btnAutoFill(), 2);
}

void BugReporterPane::ContactSelected(const Platform::ContactCard& contact)
{
    txtEMail()->setText(ContactCardFields::FirstEMail(contact));
    txtName()->setText(ContactCardFields::DisplayName(contact));
}

void BugReporterPane::ContactPickerClosed()
{
    xPicker = nullptr;
}
