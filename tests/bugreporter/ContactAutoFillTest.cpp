/*
 * Checks how a contact card yields a display name and an e-mail address, and how the auto-fill
 * button of the bug report form puts them into its fields. The card functions are called directly,
 * while the fixture tests drive a form through its picker. There a choice changes nothing until
 * AnswerPending delivers the access answer, so those tests choose first, answer second and read
 * the fields last. Both fields hold typed text beforehand, so a field that is overwritten or
 * cleared too early shows up.
 */
#include "bugreporter/BugReporterFixture.h"
#include "bugreporter/ContactCardFields.h"
#include "bugreporter/ContactPicker.h"
#include "controls/PushButton.h"
#include "controls/text/TextFieldUndo.h"

namespace {

using Platform::ContactCard;

// Leaves the contact type and the address list at the card's defaults, so a case that needs them
// sets them afterwards.
ContactCard Person(const QString& prefix, const QString& given, const QString& middle, const QString& family,
                   const QString& suffix)
{
    ContactCard card;
    card.NamePrefix = prefix;
    card.GivenName = given;
    card.MiddleName = middle;
    card.FamilyName = family;
    card.NameSuffix = suffix;
    return card;
}

TEST(ContactCardFields, NamesAndAddressesOfCards)
{
    EXPECT_EQ(ContactCardFields::DisplayName(Person("", "Anna", "", "Berg", "")), QStringLiteral("Anna Berg"));
    EXPECT_EQ(ContactCardFields::DisplayName(Person("Dr.", "Anna", "", "Berg", "Jr.")),
              QStringLiteral("Dr. Anna Berg Jr."));
    // Empty parts are skipped together with their space, so a card without names gives an empty
    // string.
    EXPECT_EQ(ContactCardFields::DisplayName(Person("", "", "", "", "")), QString());
    // The personal names stay filled in, which shows that the contact type decides what is
    // displayed and not which fields have text.
    ContactCard organisation = Person("", "Anna", "", "Berg", "");
    organisation.ContactType = ContactCard::kOrganization;
    organisation.OrganizationName = QStringLiteral("Brenvik");
    EXPECT_EQ(ContactCardFields::DisplayName(organisation), QStringLiteral("Brenvik"));
    ContactCard odd;
    odd.ContactType = 7;
    EXPECT_EQ(ContactCardFields::DisplayName(odd), QString());

    // Position in the list decides, and an empty list gives an empty string.
    ContactCard twoAddresses;
    twoAddresses.EMailAddresses = {QStringLiteral("work@example.com"), QStringLiteral("home@example.com")};
    EXPECT_EQ(ContactCardFields::FirstEMail(twoAddresses), QStringLiteral("work@example.com"));
    EXPECT_EQ(ContactCardFields::FirstEMail(ContactCard()), QString());
}

class ContactAutoFillTest : public TestSupport::BugReporterFixture {
protected:
    void SetUp() override
    {
        BugReporterFixture::SetUp();
        ContactCard anna = Person("", "Anna", "", "Berg", "");
        anna.Identifier = QStringLiteral("anna");
        anna.EMailAddresses = {QStringLiteral("anna@example.com")};
        mContacts->Cards = {anna};
        mForm = Open(0);
        mForm->txtName()->setText(QStringLiteral("typed name"));
        mForm->txtEMail()->setText(QStringLiteral("typed@example.com"));
    }

    // Presses the button and picks Anna from the list.
    ContactPicker* PickAnna()
    {
        // The click opens the picker, and the direct call to DidSelectContact stands for the
        // user's choice in it. The access request is still unanswered on return.
        mForm->btnAutoFill()->click();
        ContactPicker* picker = mForm->Picker();
        EXPECT_NE(picker, nullptr);
        picker->DidSelectContact(mContacts->Cards.first());
        return picker;
    }

    BugReporterPane* mForm = nullptr;
};

TEST_F(ContactAutoFillTest, AGrantedChoiceFillsBothFieldsOnceTheAnswerComes)
{
    ContactPicker* picker = PickAnna();
    mForm->btnAutoFill()->click();
    EXPECT_EQ(mForm->Picker(), picker) << "a second press while a picker is open does nothing";
    EXPECT_EQ(mForm->txtName()->text(), QStringLiteral("typed name")) << "nothing before the access answer";
    mContacts->AnswerPending();
    EXPECT_EQ(mForm->txtName()->text(), QStringLiteral("Anna Berg"));
    EXPECT_EQ(mForm->txtEMail()->text(), QStringLiteral("anna@example.com"));

    picker->Close();
    // The form may let go of its picker only once events have run, hence the wait before the
    // check.
    TestSupport::WaitUntil([&] { return mForm->Picker() == nullptr; });
    EXPECT_EQ(mForm->Picker(), nullptr);
}

TEST_F(ContactAutoFillTest, RefusedAccessOrAFetchErrorLeavesTheFieldsAlone)
{
    mContacts->Status = Platform::Contacts::kDenied;
    mContacts->Grant = false;
    PickAnna();
    mContacts->AnswerPending();
    EXPECT_EQ(mForm->txtEMail()->text(), QStringLiteral("typed@example.com"));
    EXPECT_GE(mDesktop->Beeps(), 1);

    mContacts->Status = Platform::Contacts::kAuthorized;
    mContacts->FetchError = QStringLiteral("The store is locked.");
    // The refusal left the picker open, so a second choice can go through it without another press
    // of the button.
    mForm->Picker()->DidSelectContact(mContacts->Cards.first());
    mContacts->AnswerPending();
    EXPECT_EQ(mForm->txtName()->text(), QStringLiteral("typed name"));
    EXPECT_TRUE(DebugLogging::LogLines().contains(QStringLiteral("The store is locked.")));
}

TEST_F(ContactAutoFillTest, AnAnswerAfterTheFormClosedReachesNothing)
{
    PickAnna();
    // The pointer turns null when the form is destroyed, which proves that the form is gone while
    // its request is still waiting.
    QPointer<BugReporterPane> form(mForm);
    mForm->window()->close();
    FlushDeletes();
    EXPECT_TRUE(form.isNull());
    mContacts->AnswerPending(); // must not touch the closed form
    EXPECT_EQ(mContacts->PendingRequests(), 0);
}

} // namespace
