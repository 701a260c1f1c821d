#include "bugreporter/ccBugReporter.h"

#include "bugreporter/CNContactModule.h"
#include "bugreporter/CNContactPickerBVK.h"
#include "controls/ApplicationButtonBVK.h"
#include "controls/text/TextFieldUndo.h"

void ccBugReporter::btnAutoFill_Opening()
{
    btnAutoFill()->show();
}

void ccBugReporter::btnAutoFill_Pressed()
{
    if (xPicker) {
        return;
    }
    // The picker asks for access without waiting; the form may close before
    // the answer, and then nothing reaches it.
    xPicker = new CNContactPickerBVK(this);
    xPicker->xInterface = this;
    xPicker->showRelativeToRect(QRect(0, 0, 200, 300), btnAutoFill(), 2);
}

void ccBugReporter::ContactSelected(const Platform::ContactCard& contact)
{
    txtEMail()->setText(CNContactModule::FirstEMailBVK(contact));
    txtName()->setText(CNContactModule::DisplayNameBVK(contact));
}

void ccBugReporter::ContactPickerClosed()
{
    xPicker = nullptr;
}
