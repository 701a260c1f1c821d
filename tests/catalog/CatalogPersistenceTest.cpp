/*
 * Checks which stored menu data the catalog accepts, what a save writes, and what is left behind
 * when a save goes wrong. Small builders make property list values, Store puts them into the fake
 * preference domain, and Load, Save or an edit then runs against them. Results are read from the
 * catalog's state and from the domain itself, since a refused load or save must leave the stored
 * bytes' meaning untouched. The saving tests also hook into the domain's reads and
 * synchronisations to make a write fail at a chosen moment.
 */
#include "foundation/InvalidArgumentException.h"
#include "support/CatalogFixture.h"

namespace {

using namespace ApplicationCatalog;
using Platform::PlistValue;

const QString kDomain = QStringLiteral("com.brenvikapps.vantrel");
// Load puts this sentence in front of the specific reason. An edit that comes upon bad data
// reports the reason without it.
const QString kLoadFailed = QStringLiteral("The saved menu could not be loaded. Its complete data has been kept. ");
// A macro rather than a constant, because QStringLiteral needs a literal and the case tables below
// hold the same text as const char*.
#define MALFORMED "The saved menu contains unsupported or malformed fields. Its complete data has been kept."
const QString kMalformed = QStringLiteral(MALFORMED);

PlistValue Text(const QString& text)
{
    return PlistValue::FromString(text);
}

// Builds a record that loads as it stands. Bookmark and label are present though empty, and the
// set of keys matters: one key more and the record is refused as malformed.
PlistValue AppRecord(const QString& id, const QString& kind = QStringLiteral("app"))
{
    QMap<QString, PlistValue> record{{QStringLiteral("id"), Text(id)},
                                     {QStringLiteral("kind"), Text(kind)},
                                     {QStringLiteral("path"), Text(QStringLiteral("/Apps/Editor.app"))},
                                     {QStringLiteral("title"), Text(QStringLiteral("Editor"))},
                                     {QStringLiteral("bookmark"), Text(QString())},
                                     {QStringLiteral("label"), Text(QString())}};
    // Ignoring case here gives the kind "App" a bundleID too, so the "a capital kind" case differs
    // from a valid application record in nothing but that one letter. A folder record gets no
    // bundleID.
    if (kind.compare(QLatin1String("app"), Qt::CaseInsensitive) == 0) {
        record.insert(QStringLiteral("bundleID"), Text(QStringLiteral("org.example.editor")));
    }
    return PlistValue::FromDictionary(record);
}

// A separator carries these two keys and no others; adding a title makes it malformed.
PlistValue Separator(const QString& id)
{
    return PlistValue::FromDictionary(
        {{QStringLiteral("id"), Text(id)}, {QStringLiteral("kind"), Text(QStringLiteral("separator"))}});
}

// The exclusions key is written even for an empty list, since an envelope that lacks it is refused
// as incomplete.
PlistValue Envelope(const PlistValue& schema, const QList<PlistValue>& pins, const QList<PlistValue>& exclusions = {})
{
    return PlistValue::FromDictionary({{QStringLiteral("schema"), schema},
                                       {QStringLiteral("pins"), PlistValue::FromArray(pins)},
                                       {QStringLiteral("exclusions"), PlistValue::FromArray(exclusions)}});
}

// QMap::insert replaces an existing value, so this both adds a foreign key, such as "extra", and
// changes a known one, such as "label". The dictionary passed in keeps its content because the
// entries are copied first.
PlistValue WithKey(PlistValue dictionary, const QString& key, const PlistValue& value)
{
    QMap<QString, PlistValue> entries = dictionary.Entries();
    entries.insert(key, value);
    return PlistValue::FromDictionary(entries);
}

class CatalogPersistence : public TestSupport::CatalogFixture {
protected:
    // Seeds both keys, so nothing from an earlier case stays in either. A nil argument stands for
    // a key with nothing stored and is also written through SetValue.
    void Store(const PlistValue& schema, const PlistValue& configuration)
    {
        Domain().Seed(kDomain, kSchemaKey, schema);
        Domain().Seed(kDomain, kConfigurationKey, configuration);
        if (schema.IsNil()) {
            Domain().SetValue(kSchemaKey, PlistValue(), kDomain);
        }
        if (configuration.IsNil()) {
            Domain().SetValue(kConfigurationKey, PlistValue(), kDomain);
        }
    }
    QMap<QString, PlistValue> Stored() { return Domain().Contents(kDomain); }
};

TEST_F(CatalogPersistence, LoadingAcceptsOnlyWhatTheProgramWrites)
{
    const PlistValue real3 = PlistValue::FromReal(3);
    const PlistValue int3 = PlistValue::FromInteger(3);
    const PlistValue real2 = PlistValue::FromReal(2);
    const PlistValue folder = AppRecord(QStringLiteral("folder:1"), QStringLiteral("folder"));
    struct Case {
        const char* what;
        PlistValue schema;
        PlistValue configuration;
        int pins; // -1: refused
        const char* reason;
    };
    // The schema key and the schema inside the envelope are judged separately: 4 in the first
    // means a newer menu, 4 in the second an unsupported one. Whole numbers pass as integer or
    // real, while 3.5, -1 and text are refused. An absent configuration is an empty menu up to
    // schema 1 but missing data from schema 2 on. The envelope's own number decides on folders:
    // with the key at 3, a folder is refused in envelope 2 and accepted in envelope 3.
    const Case cases[] = {
        {"first run", PlistValue(), PlistValue(), 0, ""},
        {"schema 1, nothing stored", PlistValue::FromInteger(1), PlistValue(), 0, ""},
        {"schema 2, nothing stored", PlistValue::FromInteger(2), PlistValue(), -1,
         "The saved menu configuration is missing. Its data has been kept."},
        {"schema 3, nothing stored", real3, PlistValue(), -1,
         "The saved menu configuration is missing. Its data has been kept."},
        {"schema 4", PlistValue::FromInteger(4), Envelope(real3, {}), -1,
         "A newer menu configuration is present. Use a current Vantrel version, or explicitly replace it with a "
         "validated backup."},
        {"schema 3.5", PlistValue::FromReal(3.5), Envelope(real3, {}), -1,
         "The saved menu schema is invalid. Its data has been kept."},
        {"schema -1", PlistValue::FromInteger(-1), Envelope(real3, {}), -1,
         "The saved menu schema is invalid. Its data has been kept."},
        {"schema as text", Text(QStringLiteral("3")), Envelope(real3, {}), -1,
         "The saved menu schema is unreadable. Its data has been kept."},
        {"schema 3 real", real3,
         Envelope(real3, {AppRecord(QStringLiteral("pin:1")), Separator(QStringLiteral("separator:2"))}), 2, ""},
        {"schema 3 integer", int3, Envelope(int3, {AppRecord(QStringLiteral("pin:1"))}), 1, ""},
        {"envelope 2 with apps", real2,
         Envelope(real2, {AppRecord(QStringLiteral("pin:1")), Separator(QStringLiteral("separator:2"))}), 2, ""},
        {"envelope 2 with a folder", real3, Envelope(real2, {folder}), -1,
         "A saved menu item has an unsupported type."},
        {"envelope 3 with a folder", real3, Envelope(real3, {folder}), 1, ""},
        {"envelope 4", real3, Envelope(PlistValue::FromInteger(4), {}), -1,
         "The saved menu uses an unsupported schema. Its data has been kept."},
        {"envelope not a dictionary", real3, PlistValue::FromArray({}), -1,
         "The saved menu configuration is unreadable. Its data has been kept."},
        {"envelope without exclusions", real3,
         PlistValue::FromDictionary(
             {{QStringLiteral("schema"), real3}, {QStringLiteral("pins"), PlistValue::FromArray({})}}),
         -1, "The saved menu configuration is incomplete. Its data has been kept."},
        {"an extra envelope key", real3, WithKey(Envelope(real3, {}), QStringLiteral("extra"), real3), -1, MALFORMED},
        {"an extra record key", real3,
         Envelope(real3, {WithKey(AppRecord(QStringLiteral("pin:1")), QStringLiteral("x"), Text(QString()))}), -1,
         MALFORMED},
        {"a capital kind", real3, Envelope(real3, {AppRecord(QStringLiteral("pin:1"), QStringLiteral("App"))}), -1,
         MALFORMED},
        {"a separator with extra keys", real3,
         Envelope(real3, {WithKey(Separator(QStringLiteral("separator:1")), QStringLiteral("title"),
                                  Text(QStringLiteral("Separator")))}),
         -1, MALFORMED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share global catalog state. Without a reset, the read-only flag and the
        // revision of one case would carry over into the next, and the expected revisions of 0 and
        // 1 would not hold.
        ApplicationCatalogTesting::Reset();
        Store(c.schema, c.configuration);
        // Taken before Load, so that the comparison after Save covers changes made by either of
        // them.
        const auto before = Stored();
        Load();
        EXPECT_TRUE(State().mLoaded);
        if (c.pins < 0) {
            EXPECT_TRUE(State().mReadOnlyPrefs);
            EXPECT_EQ(LastError(), kLoadFailed + QString::fromLatin1(c.reason));
            // A refused load does not count as a change of the menu, whereas an accepted one does,
            // even if it brings no pins.
            EXPECT_EQ(Revision(), 0);
        } else {
            EXPECT_FALSE(State().mReadOnlyPrefs);
            EXPECT_TRUE(LastError().isEmpty());
            EXPECT_EQ(State().mPins.size(), c.pins);
            EXPECT_EQ(Revision(), 1);
        }
        // A save writes only what it may, and always as schema 3.
        Save();
        if (c.pins < 0) {
            EXPECT_EQ(LastError(), QStringLiteral("The saved menu is read-only. Its data has been kept."));
            EXPECT_EQ(Stored(), before);
        } else {
            EXPECT_TRUE(LastError().isEmpty());
            // Whatever was accepted is brought up to 3 in both places: a first run, a bare schema
            // 1 and an envelope 2 all end up the same.
            EXPECT_EQ(Stored().value(kSchemaKey), real3);
            EXPECT_EQ(Stored().value(kConfigurationKey).Entries().value(QStringLiteral("schema")), real3);
        }
    }
}

TEST_F(CatalogPersistence, AnExternalChangeToInvalidDataStopsSaving)
{
    Load();
    ASSERT_FALSE(AddSeparator().isEmpty());
    // Starts from the valid menu just saved and adds one unknown key. Seeding it straight into the
    // domain imitates a change made by someone else while the catalog still holds its own pins.
    const PlistValue invalid = WithKey(Stored().value(kConfigurationKey), QStringLiteral("extra"),
                                       Text(QStringLiteral("x")));
    Domain().Seed(kDomain, kConfigurationKey, invalid);

    // This edit finds the foreign data before writing, so the data survives and the menu turns
    // read-only. The next edit is stopped by the flag already, hence its different message.
    EXPECT_TRUE(AddSeparator().isEmpty());
    EXPECT_EQ(LastError(), kMalformed);
    EXPECT_TRUE(State().mReadOnlyPrefs);
    EXPECT_EQ(Stored().value(kConfigurationKey), invalid);
    // Read after the first refusal, so the later comparison covers the second edit alone.
    const qint64 revision = Revision();
    EXPECT_TRUE(AddSeparator().isEmpty());
    EXPECT_EQ(LastError(),
              QStringLiteral(
                  "The saved menu is read-only. Reload valid preferences or update Vantrel before editing it."));
    EXPECT_EQ(Revision(), revision);

    // Valid data again, and a load: editable once more.
    Domain().Seed(kDomain, kConfigurationKey, Envelope(PlistValue::FromReal(3), {}));
    // Loading valid data is what lifts the read-only flag again.
    Load();
    EXPECT_FALSE(State().mReadOnlyPrefs);
    EXPECT_FALSE(AddSeparator().isEmpty());
}

class CatalogSaving : public CatalogPersistence {
protected:
    // Hands back other data for the saved menu while it holds a record with
    // the identifier, as a store that did not keep what was written.
    void GarbleWhileStoring(const QString& id)
    {
        // The filter sees each read of the domain. Other keys, nil values and menus without the
        // identifier pass unchanged, so the previous data can still be read back correctly during
        // a restore. The identifier is captured by value because the filter outlives this call.
        Domain().SetReadFilter([id](const QString&, const QString& key, const PlistValue& stored) {
            if (key != kConfigurationKey || stored.IsNil()) {
                return stored;
            }
            for (const PlistValue& pin : stored.Entries().value(QStringLiteral("pins")).Items()) {
                if (pin.Entries().value(QStringLiteral("id")).Text() == id) {
                    return PlistValue::FromDictionary({});
                }
            }
            return stored;
        });
    }
};

TEST_F(CatalogSaving, AReadBackMismatchPutsThePreviousDataBack)
{
    Load();
    const QString first = AddSeparator();
    const auto saved = Stored();
    // Pins are shared pointers, so a new entry is made from the first one. Appending the same
    // pointer would rename the pin that is already stored as well.
    State().mPins.append(std::make_shared<ApplicationEntry>(*State().mPins.first()));
    State().mPins.last()->StableID = QStringLiteral("separator:garbled");
    GarbleWhileStoring(QStringLiteral("separator:garbled"));

    // Two pins are written, an empty dictionary is read back, and the menu with one pin is put
    // back in the store.
    Save();
    EXPECT_EQ(LastError(), QStringLiteral("The saved menu did not match the complete configuration."));
    // The restore succeeded, so later saves may go on. Compare the next test, where it fails.
    EXPECT_FALSE(State().mReadOnlyPrefs);
    EXPECT_EQ(Stored(), saved);
    EXPECT_EQ(State().mPins.size(), 2); // the change stays in memory
}

TEST_F(CatalogSaving, AFailedRestoreTurnsTheMenuReadOnly)
{
    Load();
    AddSeparator();
    // Renames the single pin in memory; the store still holds it under its old identifier, which
    // the filter lets through.
    State().mPins.last()->StableID = QStringLiteral("separator:garbled");
    GarbleWhileStoring(QStringLiteral("separator:garbled"));
    // Raised before it is compared, so synchronisations one and two succeed and the third and
    // later ones fail.
    int synchronizations = 0;
    // Capture, write, then the restore's synchronisation fails.
    Domain().SetSynchronizeHook([&](const QString&) { return ++synchronizations < 3; });

    Save();
    EXPECT_EQ(LastError(), QStringLiteral("The saved menu did not match the complete configuration. The previous "
                                          "saved data could not be fully restored. Automatic menu saves are disabled; "
                                          "reopen preferences or use explicit Replace with a valid backup."));
    EXPECT_TRUE(State().mReadOnlyPrefs);
    // The busy mark has to come down on the failing path too, or the catalog would go on looking
    // as if a save were running.
    EXPECT_FALSE(State().mPersistenceBusy);
}

TEST_F(CatalogSaving, ASecondSaveDuringASaveIsRefused)
{
    Load();
    QString refusal;
    int writes = 0;
    // The hook runs in the middle of the save started by AddSeparator, which makes it the place to
    // try a second one.
    Domain().SetSynchronizeHook([&](const QString&) {
        // Entered on the first synchronisation only, because the refusal text is set there. It is
        // copied at once, since the outer save ends well and leaves LastError empty.
        if (refusal.isEmpty()) {
            EXPECT_FALSE(PersistConfiguration({}, {}, false, PlistValue(), PlistValue(), false));
            refusal = LastError();
        }
        ++writes;
        return true;
    });
    EXPECT_FALSE(AddSeparator().isEmpty());
    EXPECT_EQ(refusal, QStringLiteral("A menu configuration save is already in progress. Try again."));
    EXPECT_EQ(writes, 2); // the first save's capture and write, nothing of the second
    EXPECT_TRUE(LastError().isEmpty());
    EXPECT_EQ(Stored().value(kConfigurationKey).Entries().value(QStringLiteral("pins")).Items().size(), 1);
}

TEST_F(CatalogPersistence, RestoringAnEmptyStoreRemovesBothKeys)
{
    Load();
    AddSeparator();
    ASSERT_TRUE(Stored().contains(kSchemaKey));
    // Nil for both values means that neither key existed before, so a restore has to delete them
    // rather than store something empty.
    EXPECT_TRUE(RestoreConfigurationPreferences(PlistValue(), PlistValue()));
    EXPECT_TRUE(Stored().isEmpty());
}

TEST_F(CatalogPersistence, TheConfigurationRevisionMovesOnlyOnChange)
{
    Load();
    const PlistValue live = LiveConfigurationPlist();
    UpdateConfigurationRevision(live, PlistValue(), PlistValue());
    // The first call sets the state to compare with, so counting starts after it. The same content
    // again must not move the number.
    const quint64 first = ConfigRevision();
    UpdateConfigurationRevision(live, PlistValue(), PlistValue());
    EXPECT_EQ(ConfigRevision(), first);
    AddSeparator();
    UpdateConfigurationRevision(LiveConfigurationPlist(), PlistValue(), PlistValue());
    // The edit and the update that follows it together account for exactly one step.
    EXPECT_EQ(ConfigRevision(), first + 1);
}

// A configuration checked once is remembered record by record; a later one
// that changes a few records must still be refused for each of them.
TEST_F(CatalogPersistence, ARememberedConfigurationStillRefusesABadChange)
{
    const PlistValue real2 = PlistValue::FromReal(2);
    const PlistValue real3 = PlistValue::FromReal(3);
    const QList<PlistValue> pins{AppRecord(QStringLiteral("pin:1")), Separator(QStringLiteral("separator:2")),
                                 AppRecord(QStringLiteral("folder:3"), QStringLiteral("folder")),
                                 AppRecord(QStringLiteral("pin:4"))};
    const QList<PlistValue> exclusions{AppRecord(QStringLiteral("exclusion:1"))};
    // Works on a copy and counts from zero: index 3 is the record "pin:4", index 1 the separator.
    const auto changed = [&](qsizetype at, const PlistValue& record) {
        QList<PlistValue> list = pins;
        list[at] = record;
        return list;
    };
    // Dropping "pin:1" moves each remaining record one place forward, so the malformed "pin:4" now
    // sits at index 2, where the folder was. Matching records with remembered ones must not let it
    // slip through because of that shift.
    QList<PlistValue> withoutFirst = pins.mid(1);
    withoutFirst.last() = WithKey(withoutFirst.last(), QStringLiteral("x"), Text(QString()));
    const PlistValue longLabel = Text(QString(kLabelMaxLength + 1, QLatin1Char('a')));
    struct Case {
        const char* what;
        PlistValue configuration;
        const char* reason; // empty: accepted
    };
    // Some cases reuse records that were accepted a moment ago but are wrong in their new place.
    // The folder is valid under schema 3 and not under 2, and the separator is valid as a pin and
    // not as an exclusion, so having been accepted once is not enough. "PIN:1" clashes with
    // "pin:1" because identities are compared without regard to case.
    const Case cases[] = {
        {"unchanged", Envelope(real3, pins, exclusions), ""},
        {"one label changed",
         Envelope(real3, changed(3, WithKey(pins[3], QStringLiteral("label"), Text(QStringLiteral("Mail")))),
                  exclusions),
         ""},
        {"an extra key on one record",
         Envelope(real3, changed(1, WithKey(pins[1], QStringLiteral("x"), real3)), exclusions), MALFORMED},
        {"a label too long",
         Envelope(real3, changed(3, WithKey(pins[3], QStringLiteral("label"), longLabel)), exclusions),
         "A saved application label is invalid."},
        {"an identity repeated in another case",
         Envelope(real3, changed(3, AppRecord(QStringLiteral("PIN:1"))), exclusions),
         "A saved application identity is invalid or duplicated."},
        {"a record gone and a later one malformed", Envelope(real3, withoutFirst, exclusions), MALFORMED},
        {"the same records under schema 2", Envelope(real2, pins, exclusions),
         "A saved menu item has an unsupported type."},
        {"a remembered pin as an exclusion", Envelope(real3, pins, {pins[1]}),
         "An exclusion does not identify an application."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Validated anew for each case, so that each starts with the same remembered records
        // whatever the previous case did. It stands outside the try block because the base itself
        // must be accepted.
        ValidateWritableConfiguration(real3, Envelope(real3, pins, exclusions));
        QString error;
        try {
            ValidateWritableConfiguration(real3, c.configuration);
        } catch (const InvalidArgumentException& refused) {
            error = refused.Message();
        }
        // Without an exception the text stays a null QString, which compares equal to the empty
        // reason of an accepted case.
        EXPECT_EQ(error, QString::fromLatin1(c.reason));
    }
}

} // namespace
