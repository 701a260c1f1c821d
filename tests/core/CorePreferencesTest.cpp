/*
 * Checks the program's preferences from the typed getters and setters down to the property-list
 * file. Load has to come first for the getters: until then they answer with the caller's default
 * or an empty value, while the setters and Save already write. The first group of tests works on a
 * simulated domain that can be seeded and inspected past the code under test. The second group
 * writes a real file and reads it back in a child process, which shares no memory with the writer.
 * The log and the loaded state belong to the whole process, so tests reset them where they matter.
 */
#include "core/CorePreferences.h"
#include "core/CorePreferencesTesting.h"
#include "core/DebugLog.h"
#include "core/DebugLogTesting.h"
#include "files/CorePreferencesSmartFile.h"
#include "foundation/DateTexts.h"
#include "support/PreferenceFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace CorePreferences;
using Platform::PlistValue;

const QString kAppDomain = QStringLiteral("com.brenvikapps.vantrel");
const QString kGlobalDomain = QStringLiteral("NSGlobalDomain");

class CorePreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { DebugLogTesting::Reset(); }
    void TearDown() override { DebugLogTesting::Reset(); }

    // Store and Stored go straight to the simulated domain. A getter is thus tested against known
    // contents, and a setter against what really arrived. Stored gives nil for a key that is
    // absent.
    void Store(const QString& key, const PlistValue& value) { mPrefs.Domain().Seed(kAppDomain, key, value); }
    PlistValue Stored(const QString& key) { return mPrefs.Domain().Contents(kAppDomain).value(key); }

    TestSupport::SimPreferences mPrefs;
    TestSupport::ProgramDefaultsHook mProgramDefaults;
};

TEST_F(CorePreferencesTest, GettersAnswerDefaultsOnlyBeforeLoadAndStoredValuesAfter)
{
    Store(QStringLiteral("ShowDebugMenu"), PlistValue::FromBoolean(true));
    Store(QStringLiteral("Text"), PlistValue::FromString(QStringLiteral("stored")));
    Store(QStringLiteral("When"), PlistValue::FromString(QStringLiteral("2024-03-05T14:07:09Z")));
    Store(QStringLiteral("Dict"), PlistValue::FromDictionary({{QStringLiteral("a"), PlistValue::FromInteger(1)}}));
    Store(QStringLiteral("Bytes"), PlistValue::FromData("raw"));
    const QDateTime fallback(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);

    // The stored values and the registered defaults are both ignored before Load:
    // CheckUpdatesAtStartup is false here and true afterwards, though nothing was stored for it.
    EXPECT_FALSE(GetPrefsBoolValue(PreferenceKeys::CheckUpdatesAtStartup));
    EXPECT_FALSE(GetPrefsBoolValue(PreferenceKeys::ShowDebugMenu));
    // The caller's own default is the one thing a getter can answer with now.
    EXPECT_TRUE(GetPrefsBoolValue(PreferenceKeys::ShowDebugMenu, true));
    EXPECT_EQ(GetPrefsStrValue(PreferenceKeys::TextKey(QStringLiteral("Text"))), QString());
    EXPECT_EQ(GetPrefsStrValue(PreferenceKeys::SoftwareUpdateLastMsg), QString());
    EXPECT_EQ(GetPrefsNumberValue(PreferenceKeys::ProxyPort), 0.0);
    EXPECT_EQ(GetPrefsDateValue(PreferenceKeys::DateKey(QStringLiteral("When")), fallback), fallback);
    EXPECT_FALSE(GetPrefsDictionaryValue(PreferenceKeys::DictionaryKey(QStringLiteral("Dict"))).has_value());
    EXPECT_TRUE(GetPrefsBinaryValue(PreferenceKeys::DataKey(QStringLiteral("Bytes"))).isEmpty());
    EXPECT_FALSE(HasInitialized());

    Load();
    EXPECT_TRUE(HasInitialized());
    EXPECT_TRUE(GetPrefsBoolValue(PreferenceKeys::CheckUpdatesAtStartup));
    EXPECT_TRUE(GetPrefsBoolValue(PreferenceKeys::ShowDebugMenu));
    EXPECT_TRUE(GetPrefsBoolValue(PreferenceKeys::ShowWelcomeAtLaunch)); // the program's own default
    EXPECT_FALSE(GetPrefsBoolValue(PreferenceKeys::StartOnLogin));
    EXPECT_EQ(GetPrefsStrValue(PreferenceKeys::TextKey(QStringLiteral("Text"))), QStringLiteral("stored"));
    // Nothing is stored under this key, so its registered default is given. A key that has no
    // default gives an empty text.
    EXPECT_EQ(GetPrefsStrValue(PreferenceKeys::SoftwareUpdateLastMsg), QStringLiteral("Not checked."));
    EXPECT_EQ(GetPrefsStrValue(PreferenceKeys::TextKey(QStringLiteral("NoSuchKey"))), QString());
    EXPECT_EQ(GetPrefsNumberValue(PreferenceKeys::ProxyPort), 80.0);
    EXPECT_EQ(GetPrefsDateValue(PreferenceKeys::DateKey(QStringLiteral("When")), fallback),
              QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC));
    EXPECT_EQ(GetPrefsDateValue(PreferenceKeys::DateKey(QStringLiteral("NoDate")), fallback), fallback);
    EXPECT_EQ(GetPrefsDictionaryValue(PreferenceKeys::DictionaryKey(QStringLiteral("Dict"))),
              QVariantMap({{QStringLiteral("a"), qint64(1)}}));
    // A value of the wrong kind gives no dictionary, not an empty one.
    EXPECT_FALSE(GetPrefsDictionaryValue(PreferenceKeys::DictionaryKey(QStringLiteral("Text"))).has_value());
    EXPECT_EQ(GetPrefsBinaryValue(PreferenceKeys::DataKey(QStringLiteral("Bytes"))), QByteArray("raw"));
    // A text stored under a data key is not refused; its bytes are returned.
    EXPECT_EQ(GetPrefsBinaryValue(PreferenceKeys::DataKey(QStringLiteral("Text"))), QByteArray("stored"));
}

TEST_F(CorePreferencesTest, NumbersMayBeStoredAsText)
{
    Load();
    struct Case {
        PlistValue stored;
        double expected;
    };
    // Numeric text counts as a number. Other text and Booleans do not, so the answer is the
    // registered default of 80 and neither 0 nor 1.
    const Case cases[] = {
        {PlistValue::FromString(QStringLiteral("8080")), 8080},
        {PlistValue::FromInteger(8081), 8081},
        {PlistValue::FromReal(0.5), 0.5},
        {PlistValue::FromString(QStringLiteral("port")), 80}, // not numeric: the default
        {PlistValue::FromBoolean(true), 80},
    };
    for (const Case& c : cases) {
        Store(QStringLiteral("ProxyPort"), c.stored);
        EXPECT_EQ(GetPrefsNumberValue(PreferenceKeys::ProxyPort), c.expected)
            << c.stored.TypeDescription().toStdString();
    }
}

TEST_F(CorePreferencesTest, SettersKeepKindsAndGivenNothingRemoveTheKey)
{
    Load();
    SetPrefsValue(PreferenceKeys::SoftwareUpdateLastMsg, QStringLiteral("Checked."));
    EXPECT_EQ(Stored(QStringLiteral("SoftwareUpdateLastMsg")), PlistValue::FromString(QStringLiteral("Checked.")));
    // A null text removes the key, and the getter then falls back on the registered default.
    SetPrefsValue(PreferenceKeys::SoftwareUpdateLastMsg, QString());
    EXPECT_TRUE(Stored(QStringLiteral("SoftwareUpdateLastMsg")).IsNil());
    EXPECT_EQ(GetPrefsStrValue(PreferenceKeys::SoftwareUpdateLastMsg), QStringLiteral("Not checked."));

    SetPrefsValue(PreferenceKeys::BooleanKey(QStringLiteral("Flag")), true);
    EXPECT_EQ(Stored(QStringLiteral("Flag")), PlistValue::FromBoolean(true));
    Remove(PreferenceKeys::BooleanKey(QStringLiteral("Flag")));
    EXPECT_TRUE(Stored(QStringLiteral("Flag")).IsNil());

    // The length is given because the bytes contain zeros; without it the array would end after
    // the first letter.
    const QByteArray bytes("a\0\0b\0", 5);
    SetPrefsBinaryValue(PreferenceKeys::DataKey(QStringLiteral("Blob")), bytes);
    EXPECT_EQ(GetPrefsBinaryValue(PreferenceKeys::DataKey(QStringLiteral("Blob"))), bytes);
    SetPrefsBinaryValue(PreferenceKeys::DataKey(QStringLiteral("Blob")), QByteArray());
    EXPECT_TRUE(Stored(QStringLiteral("Blob")).IsNil());

    const QVariantMap dict{{QStringLiteral("n"), qint64(2)},
                           {QStringLiteral("inner"), QVariantMap{{QStringLiteral("on"), true}}}};
    SetPrefsDictionaryValue(PreferenceKeys::DictionaryKey(QStringLiteral("Record")), dict);
    EXPECT_EQ(Stored(QStringLiteral("Record")).GetKind(), PlistValue::Kind::Dictionary);
    EXPECT_EQ(GetPrefsDictionaryValue(PreferenceKeys::DictionaryKey(QStringLiteral("Record"))), dict);
    // An absent dictionary is written as nullopt, which takes the key out of storage.
    SetPrefsDictionaryValue(PreferenceKeys::DictionaryKey(QStringLiteral("Record")), std::nullopt);
    EXPECT_TRUE(Stored(QStringLiteral("Record")).IsNil());
    EXPECT_FALSE(GetPrefsDictionaryValue(PreferenceKeys::DictionaryKey(QStringLiteral("Record"))).has_value());

    // An invalid date has no timestamp text, so nothing is stored for it.
    SetPrefsValue(PreferenceKeys::DateKey(QStringLiteral("When")), QDateTime());
    EXPECT_TRUE(Stored(QStringLiteral("When")).IsNil());
}

TEST_F(CorePreferencesTest, DatesAreStoredAsTimestampTextAndReadBackAsTheSameInstant)
{
    // The zone is fixed because the stored text carries the local offset, which is +02:00 for
    // Berlin in July.
    TestSupport::ScopedTimeZone zone("Europe/Berlin");
    Load();
    const QDateTime summer(QDate(2023, 7, 14), QTime(23, 30, 5, 600), Qt::LocalTime);
    SetPrefsValue(PreferenceKeys::DateKey(QStringLiteral("When")), summer);
    EXPECT_EQ(Stored(QStringLiteral("When")), PlistValue::FromString(QStringLiteral("2023-07-14T23:30:05+02:00")));
    // The text holds whole seconds, so the 600 milliseconds of the original are gone when it is
    // read back.
    EXPECT_EQ(GetPrefsDateValue(PreferenceKeys::DateKey(QStringLiteral("When"))), summer.addMSecs(-600));
}

TEST_F(CorePreferencesTest, LegacyNumbersAndUnreadableTextsUnderDateKeys)
{
    TestSupport::ScopedTimeZone zone("Asia/Tokyo");
    Load();
    // The present time cannot be mistaken for the date in 1999 expected below.
    const QDateTime fallback = QDateTime::currentDateTime();
    Store(QStringLiteral("When"), PlistValue::FromInteger(3000000000));
    // A bare number counts seconds from the start of 1904 in local time. 3000000000 seconds are
    // 34722 days, 5 hours and 20 minutes, which leads to 24 January 1999, 05:20. The same digits
    // stored as text are read alike.
    EXPECT_EQ(GetPrefsDateValue(PreferenceKeys::DateKey(QStringLiteral("When")), fallback),
              QDateTime(QDate(1999, 1, 24), QTime(5, 20), Qt::LocalTime));
    Store(QStringLiteral("When"), PlistValue::FromString(QStringLiteral("3000000000")));
    EXPECT_EQ(GetPrefsDateValue(PreferenceKeys::DateKey(QStringLiteral("When")), fallback),
              QDateTime(QDate(1999, 1, 24), QTime(5, 20), Qt::LocalTime));
    Store(QStringLiteral("When"), PlistValue::FromString(QStringLiteral("last Tuesday")));
    // The fallback is for a missing value. A text that is there but unreadable gives an invalid
    // date, so a caller can tell the two apart.
    EXPECT_FALSE(
        GetPrefsDateValue(PreferenceKeys::DateKey(QStringLiteral("When")), fallback).isValid()); // not the fallback
}

TEST_F(CorePreferencesTest, LoadRecordsTheFirstUseDateOnceAndRunsOnlyOnce)
{
    TestSupport::ScopedTimeZone zone("Asia/Tokyo");
    // The date is stored in whole seconds and may therefore read up to a second earlier than the
    // moment it was taken.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    Load();
    const PlistValue first = Stored(PreferenceKeys::FirstUseDate.Name);
    ASSERT_EQ(first.GetKind(), PlistValue::Kind::String);
    const QDateTime recorded = DateTexts::ParseTimeStamp(first.Text());
    EXPECT_GE(recorded, before);
    EXPECT_LE(recorded, QDateTime::currentDateTime());
    // The first-use date goes into the program's own domain and leaves nothing in the global one.
    EXPECT_TRUE(mPrefs.Domain().Contents(kGlobalDomain).isEmpty());

    // A second load in the same run changes nothing, not even the defaults.
    SetPrefsDefaultValue(PreferenceKeys::CheckUpdatesAtStartup, false);
    Load();
    // Had the second Load registered the defaults anew, this would be true again.
    EXPECT_FALSE(GetPrefsBoolValue(PreferenceKeys::CheckUpdatesAtStartup));

    // The next run keeps the date; a legacy number becomes timestamp text of
    // the same instant, and an unreadable date is dropped.
    CorePreferencesTesting::Reset();
    // The reset clears what the program remembers, while the simulated domain in mPrefs keeps its
    // contents. That is what makes this Load the start of another run.
    Load();
    EXPECT_EQ(Stored(PreferenceKeys::FirstUseDate.Name), first);

    CorePreferencesTesting::Reset();
    Store(PreferenceKeys::FirstUseDate.Name, PlistValue::FromInteger(3000000000));
    Load();
    // The same count from 1904 as in the test above, now written with Tokyo's offset.
    EXPECT_EQ(Stored(PreferenceKeys::FirstUseDate.Name),
              PlistValue::FromString(QStringLiteral("1999-01-24T05:20:00+09:00")));

    CorePreferencesTesting::Reset();
    Store(PreferenceKeys::FirstUseDate.Name, PlistValue::FromString(QStringLiteral("garbage")));
    Load();
    // The unreadable date is removed, and this run does not record today's date in its place.
    EXPECT_TRUE(Stored(PreferenceKeys::FirstUseDate.Name).IsNil());
}

TEST_F(CorePreferencesTest, TheProgramsKeysNeverReachTheAnyApplicationDomain)
{
    Load();
    SetPrefsValue(PreferenceKeys::BooleanKey(QStringLiteral("Flag")), true);
    EXPECT_EQ(Stored(QStringLiteral("Flag")), PlistValue::FromBoolean(true));
    EXPECT_TRUE(GetPrefsBoolValue(PreferenceKeys::BooleanKey(QStringLiteral("Flag"))));
    Save();
    EXPECT_TRUE(mPrefs.Domain().Contents(kGlobalDomain).isEmpty());

    mPrefs.Domain().Seed(kGlobalDomain, QStringLiteral("AppleKeyboardUIMode"), PlistValue::FromInteger(3));
    // The key itself says which domain it is read from. FullKeyboardAccessMode finds the global
    // value 3, while a plain number key with the stored name looks in the program's domain and
    // finds nothing.
    EXPECT_EQ(GetPrefsNumberValue(PreferenceKeys::FullKeyboardAccessMode), 3.0);
    EXPECT_EQ(GetPrefsNumberValue(PreferenceKeys::NumberKey(QStringLiteral("AppleKeyboardUIMode"))), 0.0);
}

TEST_F(CorePreferencesTest, SaveWritesVersionAndProductEvenWithNothingElseChanged)
{
    // The application version belongs to the whole process, so it is put back right after Save,
    // before anything is checked.
    const QString oldVersion = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("2.5"));
    Save(); // allowed before Load too
    QCoreApplication::setApplicationVersion(oldVersion);
    EXPECT_EQ(Stored(QStringLiteral("LastSKU")), PlistValue::FromString(QStringLiteral("Vantrel")));
    EXPECT_EQ(Stored(QStringLiteral("LastVersion")), PlistValue::FromString(QStringLiteral("2.5")));
}

TEST_F(CorePreferencesTest, AFailedSynchronisationIsOnlyLogged)
{
    Load();
    // Drops whatever Load may have logged, so that the count below covers the one failed write.
    DebugLogTesting::Reset();
    mPrefs.Domain().SetSynchronizeFails(true);
    // The setter returns nothing, so the log line is the only sign of the failure here. The value
    // can still be read.
    SetPrefsValue(PreferenceKeys::TextKey(QStringLiteral("Text")), QStringLiteral("kept in memory"));
    EXPECT_EQ(GetPrefsStrValue(PreferenceKeys::TextKey(QStringLiteral("Text"))), QStringLiteral("kept in memory"));
    EXPECT_EQ(DebugLogging::LogLines().size(), 1);

    DebugLogTesting::Reset();
    // A direct call tries twice and leaves a line for each failure. The line about the second try
    // stands first in the list.
    Synchronize();
    EXPECT_EQ(DebugLogging::LogLines(),
              QStringList({QStringLiteral("The preferences could not be saved to disk on a second try."),
                           QStringLiteral("The preferences could not be saved to disk.")}));
}

TEST_F(CorePreferencesTest, FileReferencesAreStoredAsDataWhileTheirFileExists)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Crash report.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The reference is made while the file exists, so the file is created on disk first.
    const auto reference = FileReference::Create(QFileInfo(path));
    ASSERT_TRUE(reference);

    // Storing works before Load, but reading gives null until the preferences are loaded.
    SetPrefsValue(PreferenceKeys::LastCrashReport, reference);
    EXPECT_EQ(Stored(QStringLiteral("LastCrashReport")).GetKind(), PlistValue::Kind::Data);
    EXPECT_EQ(GetPrefsSmartFileValue(PreferenceKeys::LastCrashReport), nullptr); // not loaded yet

    Load();
    const auto back = GetPrefsSmartFileValue(PreferenceKeys::LastCrashReport);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetFile().absoluteFilePath(), QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(GetPrefsSmartFileValue(PreferenceKeys::DataKey(QStringLiteral("NothingStored"))), nullptr);

    // With its file gone the same reference can no longer be stored. Setting it removes the value
    // saved above and does not leave the old one in place.
    ASSERT_TRUE(QFile::remove(path));
    SetPrefsValue(PreferenceKeys::LastCrashReport, reference);
    EXPECT_TRUE(Stored(QStringLiteral("LastCrashReport")).IsNil());
    // Something is stored first, so that the null reference has a value to remove.
    SetPrefsBinaryValue(PreferenceKeys::DataKey(QStringLiteral("Other")), "<root/>");
    SetPrefsValue(PreferenceKeys::DataKey(QStringLiteral("Other")), std::shared_ptr<FileReference>());
    EXPECT_TRUE(Stored(QStringLiteral("Other")).IsNil());
}

TEST_F(CorePreferencesTest, DictionaryAsPropertyListText)
{
    // The number 3 and the text 3 must stay different kinds, or the dictionary would change when
    // it is read back.
    const QString xml = FwDictToNativeStr({{QStringLiteral("n"), 3}, {QStringLiteral("t"), QStringLiteral("3")}});
    EXPECT_TRUE(xml.contains(QStringLiteral("<integer>3</integer>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<string>3</string>")));
    EXPECT_EQ(PlistValue::FromXML(xml.toUtf8()).GetKind(), PlistValue::Kind::Dictionary);
}

// ---- Through the property-list file ---------------------------------------

const char* const kChildFlag = "VANTREL_PREFERENCES_CHILD";

// Built at each call and not kept as a constant, because a local time depends on the zone in
// force, which the tests set first.
QDateTime Summer()
{
    return QDateTime(QDate(2023, 7, 14), QTime(23, 30, 5), Qt::LocalTime);
}

// Holds the kinds that are easily confused once written as text: the integer 3 beside the real
// 3.0, the number 1 beside the text 1, and a Boolean inside a dictionary inside a list.
QVariantMap NestedRecord()
{
    return {
        {QStringLiteral("name"), QStringLiteral("pins")},
        {QStringLiteral("count"), qint64(3)},
        {QStringLiteral("ratio"), 3.0},
        {QStringLiteral("on"), false},
        {QStringLiteral("when"), Summer()},
        {QStringLiteral("blob"), QByteArray("\0\x01", 2)},
        {QStringLiteral("items"),
         QVariantList{qint64(1), QStringLiteral("1"), QVariantMap{{QStringLiteral("deep"), true}}}},
    };
}

// What a second process must read from the file the first one wrote.
void ExpectWhatTheWriterStored()
{
    // An XML reader turns a raw carriage return and line feed into a single line feed, and the
    // signs <&> are markup, so this text survives only if it is escaped when written.
    EXPECT_EQ(GetPrefsStrValue(PreferenceKeys::TextKey(QStringLiteral("Text"))),
              QStringLiteral("line one\r\nline two <&>"));
    EXPECT_EQ(GetPrefsStrValue(PreferenceKeys::TextKey(QStringLiteral("Removed"))), QString());
    EXPECT_TRUE(GetPrefsBoolValue(PreferenceKeys::BooleanKey(QStringLiteral("Flag"))));
    // The registered default is true, so false can come only from the file.
    EXPECT_FALSE(GetPrefsBoolValue(PreferenceKeys::CheckUpdatesAtStartup));
    EXPECT_EQ(GetPrefsDateValue(PreferenceKeys::DateKey(QStringLiteral("When"))), Summer());
    // The zero in the middle and the byte 0xff, which is not valid UTF-8, show that data is not
    // passed through text.
    EXPECT_EQ(GetPrefsBinaryValue(PreferenceKeys::DataKey(QStringLiteral("Blob"))), QByteArray("\xff\0\x7f", 3));
    EXPECT_EQ(GetPrefsDictionaryValue(PreferenceKeys::DictionaryKey(QStringLiteral("Record"))), NestedRecord());

    // An empty domain name stands for the program's own domain.
    const QVariant integer = AppGetKey(QString(), QStringLiteral("Integer"));
    const QVariant real = AppGetKey(QString(), QStringLiteral("Real"));
    const QVariant text = AppGetKey(QString(), QStringLiteral("NumberText"));
    // The kind is checked on its own, since QVariant would find 3 and 3.0 equal.
    EXPECT_EQ(integer.metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(integer, QVariant(qint64(3)));
    EXPECT_EQ(real.metaType().id(), QMetaType::Double);
    EXPECT_EQ(real, QVariant(3.0));
    EXPECT_EQ(text.metaType().id(), QMetaType::QString);
    EXPECT_EQ(text, QVariant(QStringLiteral("3")));
    EXPECT_EQ(AppGetKey(QString(), QStringLiteral("List")),
              QVariant(QVariantList{qint64(1), 2.5, QStringLiteral("x"), QVariantList{true}}));
}

TEST(CorePreferencesFile, EveryKindRoundTripsThroughTheFileInAFreshProcess)
{
    TestSupport::ScopedTimeZone zone("Europe/Berlin");
    TestSupport::FilePreferences prefs;
    Load();
    SetPrefsValue(PreferenceKeys::TextKey(QStringLiteral("Text")), QStringLiteral("line one\r\nline two <&>"));
    // Written and then removed, so the reading process also proves that a removal reaches the
    // file.
    SetPrefsValue(PreferenceKeys::TextKey(QStringLiteral("Removed")), QStringLiteral("soon gone"));
    SetPrefsValue(PreferenceKeys::TextKey(QStringLiteral("Removed")), QString());
    SetPrefsValue(PreferenceKeys::BooleanKey(QStringLiteral("Flag")), true);
    SetPrefsValue(PreferenceKeys::CheckUpdatesAtStartup, false);
    SetPrefsValue(PreferenceKeys::DateKey(QStringLiteral("When")), Summer());
    SetPrefsBinaryValue(PreferenceKeys::DataKey(QStringLiteral("Blob")), QByteArray("\xff\0\x7f", 3));
    SetPrefsDictionaryValue(PreferenceKeys::DictionaryKey(QStringLiteral("Record")), NestedRecord());
    ASSERT_TRUE(AppSetKey(QString(), QStringLiteral("Integer"), 3));
    ASSERT_TRUE(AppSetKey(QString(), QStringLiteral("Real"), 3.0));
    ASSERT_TRUE(AppSetKey(QString(), QStringLiteral("NumberText"), QStringLiteral("3")));
    ASSERT_TRUE(
        AppSetKey(QString(), QStringLiteral("List"), QVariantList{1, 2.5, QStringLiteral("x"), QVariantList{true}}));
    // No write above names the global domain, so no file may appear for it.
    EXPECT_FALSE(QFile::exists(prefs.Folder() + QStringLiteral("/NSGlobalDomain.plist")));

    // A second process starts with nothing in memory, so whatever it reads must have come from the
    // file.
    QProcess child;
    // The child gets the whole environment of this process with the flag added. Without the flag
    // it would not register the test it is asked to run.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildFlag), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=CorePreferencesFile.ChildReadsWhatTheParentWrote")});
    // The child has a minute to finish. Its output is read after that, and shown if a check below
    // fails.
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // An exit code of 0 could also mean that the filter matched no test, so the output must report
    // one that passed.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

// Run by the test above in a child process, over the same folder. It exists
// only in that child.
class ChildReadsWhatTheParentWrote : public ::testing::Test {
public:
    void TestBody() override
    {
        TestSupport::SimPreferences restore; // puts back the simulated domain afterwards
        // The file-backed domain takes the place of the simulated one. This has to come before
        // Load, which reads the stored values.
        Platform::ServiceSlot<Platform::PreferenceDomain>::Install(
            std::make_unique<Platform::Linux::PlistPreferenceDomain>());
        Load();
        ExpectWhatTheWriterStored();
    }
};

// Runs while the program's constants are set up, before the tests start. The flag is tested first,
// so in an ordinary run RegisterTest is not called and the test is neither listed nor run.
const bool kChildRegistered = qEnvironmentVariableIsSet(kChildFlag)
                              && ::testing::RegisterTest("CorePreferencesFile", "ChildReadsWhatTheParentWrote", nullptr,
                                                         nullptr, __FILE__, __LINE__, []() -> ::testing::Test* {
                                                             // GoogleTest takes ownership of the object and
                                                             // deletes it after the run.
                                                             return new ChildReadsWhatTheParentWrote;
                                                         });

TEST(CorePreferencesFile, AFailedWriteLogsOneLineWithItsReason)
{
    // A plain TEST has no fixture to empty the log, so it is reset here at the start and again at
    // the end.
    DebugLogTesting::Reset();
    TestSupport::FilePreferences prefs;
    // A folder at the file's path makes the write fail even for a user with full rights, whom file
    // permissions would not stop.
    ASSERT_TRUE(QDir().mkpath(prefs.AppFile())); // a folder where the file should be
    Load();
    // Load has already tried to write the first-use date and failed, so its lines are dropped
    // before the write under test.
    DebugLogTesting::Reset();
    SetPrefsValue(PreferenceKeys::TextKey(QStringLiteral("Text")), QStringLiteral("kept in memory"));
    const QStringList log = DebugLogging::LogLines();
    ASSERT_EQ(log.size(), 1) << log.join('\n').toStdString();
    EXPECT_TRUE(log.first().startsWith(QStringLiteral("The preferences could not be saved to disk.")))
        << log.first().toStdString();
    // The line names the path as well, so a user can see which file is meant.
    EXPECT_TRUE(log.first().contains(prefs.AppFile())) << log.first().toStdString();
    EXPECT_EQ(GetPrefsStrValue(PreferenceKeys::TextKey(QStringLiteral("Text"))), QStringLiteral("kept in memory"));
    DebugLogTesting::Reset();
}

TEST(CorePreferencesFile, ABrokenFileGivesALogLineAndTheDefaults)
{
    DebugLogTesting::Reset();
    TestSupport::FilePreferences prefs;
    QFile file(prefs.AppFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The XML is well formed, but eighty is no integer. That one value makes the whole file
    // unreadable, and the registered defaults take over, 80 for the port.
    file.write("<plist><dict><key>ProxyPort</key><integer>eighty</integer></dict></plist>");
    file.close();

    Load();
    EXPECT_TRUE(GetPrefsBoolValue(PreferenceKeys::CheckUpdatesAtStartup));
    EXPECT_EQ(GetPrefsNumberValue(PreferenceKeys::ProxyPort), 80.0);
    EXPECT_EQ(GetPrefsStrValue(PreferenceKeys::SoftwareUpdateLastMsg), QStringLiteral("Not checked."));
    const QStringList log = DebugLogging::LogLines();
    // The log is filtered because Load may write other lines too; this message must appear exactly
    // once.
    EXPECT_EQ(log.filter(QStringLiteral("Vantrel could not read its preferences: ")).size(), 1)
        << log.join('\n').toStdString();

    // Load wrote the first-use date: the file is readable again and the broken
    // one is kept beside it.
    prefs.Reopen();
    EXPECT_TRUE(GetPrefsDateValue(PreferenceKeys::FirstUseDate).isValid());
    // The old contents are moved aside under an added suffix, so writing the new file does not
    // destroy them.
    EXPECT_TRUE(QFile::exists(prefs.AppFile() + QStringLiteral(".unreadable")));
    DebugLogTesting::Reset();
}

} // namespace
