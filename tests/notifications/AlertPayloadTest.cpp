/*
 * Checks the text map that travels with an alert and is turned back into a process entry when the
 * alert is clicked. PayloadFor writes 15 strings from a ProcessEntry, the two helpers add
 * requestIdentifier as the sixteenth, and EntryFromPayload either rebuilds the entry or returns
 * null. The rule tests start from a payload that is accepted, change it, and compare the outcome
 * with the expected answer, so a refusal can be traced to the change. The last test takes
 * UnsignedField, which reads a decimal text against an upper limit, on its own.
 */
#include "NotificationsFixture.h"

#include "catalog/ApplicationEntry.h"

#include <functional>

namespace {

class AlertPayloadTest : public TestSupport::NotificationsFixture {
protected:
    void SetUp() override
    {
        NotificationsFixture::SetUp();
        // Has to follow the base set-up, which resets the notification state and would undo an
        // earlier Initialize.
        ResourceNotifications::Initialize();
    }

    // What a click on an alert about a GUI process brings back.
    QVariantMap Returned()
    {
        // The pid also decides the start time: 1690000000 + 700 gives 1690000700, which the launch
        // token and the request identifier below repeat.
        auto entry = Process(700, 0);
        entry->IsGUI = true;
        entry->Application = std::make_shared<ApplicationEntry>();
        entry->Application->BundleIdentifier = QStringLiteral("org.example.Editor");
        entry->Application->BundlePath = QStringLiteral("/usr/share/applications/org.example.Editor.desktop");
        entry->Application->LaunchToken = QStringLiteral("1690000700.250000");
        entry->Application->Title = QStringLiteral("Editor");
        QVariantMap payload = ResourceNotifications::PayloadFor(*entry);
        payload.insert(QStringLiteral("requestIdentifier"), QStringLiteral("Vantrel.Resource.700.1690000700:250000.9"));
        return payload;
    }

    // An acceptable payload for a process without an application: 15 keys from PayloadFor plus the
    // request identifier make 16. A new map is built on every call, so a case may change it
    // freely.
    QVariantMap Background()
    {
        QVariantMap payload = ResourceNotifications::PayloadFor(*Process(700, 0));
        payload.insert(QStringLiteral("requestIdentifier"), QStringLiteral("Vantrel.Resource.700.1690000700:250000.9"));
        return payload;
    }
};

TEST_F(AlertPayloadTest, WritesFifteenTextsAndCutsLongNames)
{
    auto entry = Process(700, 0);
    // 300 characters against a limit of 256: a long name is shortened, and the payload is still
    // written.
    entry->Name = QString(300, u'n');
    entry->IsGUI = true; // without an application it is written as a background process
    const QVariantMap payload = ResourceNotifications::PayloadFor(*entry);
    EXPECT_EQ(payload.size(), 15);
    EXPECT_EQ(payload.value(QStringLiteral("name")).toString().size(), 256);
    EXPECT_EQ(payload.value(QStringLiteral("gui")), QStringLiteral("0"));
    EXPECT_EQ(payload.value(QStringLiteral("token")), QStringLiteral("1690000700:250000"));
    EXPECT_EQ(payload.value(QStringLiteral("namespace")), QStringLiteral("com.brenvikapps.vantrel.resource"));
    // Numbers and flags have to be text as well. The reader refuses a pid stored as a number, so
    // the type matters as much as the value.
    for (auto it = payload.cbegin(); it != payload.cend(); ++it) {
        EXPECT_EQ(it->metaType().id(), QMetaType::QString) << it.key().toStdString();
    }
}

TEST_F(AlertPayloadTest, ReadsBackOnlyAPayloadThatKeepsEveryRule)
{
    struct Case {
        const char* what;
        std::function<void(QVariantMap&)> change;
        bool accepted;
    };
    // Builds a change that overwrites one key. The value is captured by copy because the returned
    // lambda outlives this call; the key stays a bare pointer, so pass a literal. Only a key that
    // is not there yet, such as extra, raises the count from 16 to 17.
    auto set = [](const char* key, QVariant value) {
        return [key, value](QVariantMap& payload) { payload.insert(QString::fromLatin1(key), value); };
    };
    // Numbers must be in their shortest form: 02 is refused although it would parse as 2, the
    // lowest pid accepted. 2147483648 is one more than a signed 32-bit pid can hold. The namespace
    // and the identifier prefix are compared without regard to case.
    const std::vector<Case> cases{
        {"as written", [](QVariantMap&) {}, true},
        {"15 keys", [](QVariantMap& p) { p.remove(QStringLiteral("requestIdentifier")); }, false},
        {"17 keys", set("extra", QStringLiteral("1")), false},
        {"pid 02", set("pid", QStringLiteral("02")), false},
        {"pid 1", set("pid", QStringLiteral("1")), false},
        {"pid 2", [](QVariantMap& p) { p.insert(QStringLiteral("pid"), QStringLiteral("2")); }, true},
        {"pid above 2147483647", set("pid", QStringLiteral("2147483648")), false},
        {"pid as a number", set("pid", 700), false},
        {"the program's own pid", set("pid", QStringLiteral("4242")), false},
        {"another uid", set("uid", QStringLiteral("502")), false},
        {"another euid", set("euid", QStringLiteral("0")), false},
        {"micros 0",
         [](QVariantMap& p) {
             // The token repeats seconds and micros, so both keys change together; otherwise the
             // case would test their agreement and not the value 0.
             p.insert(QStringLiteral("micros"), QStringLiteral("0"));
             p.insert(QStringLiteral("token"), QStringLiteral("1690000700:0"));
         },
         true},
        {"micros 00",
         [](QVariantMap& p) {
             // Here the two keys agree as well, which leaves the second zero as the reason for the
             // refusal.
             p.insert(QStringLiteral("micros"), QStringLiteral("00"));
             p.insert(QStringLiteral("token"), QStringLiteral("1690000700:00"));
         },
         false},
        {"micros above 999999", set("micros", QStringLiteral("1000000")), false},
        {"seconds 0", set("seconds", QStringLiteral("0")), false},
        {"seconds above 9999999999", set("seconds", QStringLiteral("10000000000")), false},
        {"token with leading zeros", set("token", QStringLiteral("1690000700:0250000")), false},
        {"token with a space", set("token", QStringLiteral("1690000700: 250000")), false},
        {"namespace in capitals", set("namespace", QStringLiteral("COM.BRENVIKAPPS.VANTREL.RESOURCE")), true},
        {"another namespace", set("namespace", QStringLiteral("com.example")), false},
        {"schema 2", set("schema", QStringLiteral("2")), false},
        {"prefix in lower case", set("requestIdentifier", QStringLiteral("vantrel.resource.1")), true},
        {"another prefix", set("requestIdentifier", QStringLiteral("Other.1")), false},
        {"relative path", set("path", QStringLiteral("usr/bin/x")), false},
        {"NUL in the name", set("name", QStringLiteral("a") + QChar(u'\0')), false},
        {"gui 0 with a bundle name", set("bundleName", QStringLiteral("Editor")), false},
        {"gui 2", set("gui", QStringLiteral("2")), false},
        {"empty gui", set("gui", QString()), false},
    };
    for (const Case& test : cases) {
        // Starting afresh keeps one case's change out of the next.
        QVariantMap payload = Background();
        test.change(payload);
        EXPECT_EQ(ResourceNotifications::EntryFromPayload(payload) != nullptr, test.accepted) << test.what;
    }
}

// With an application the bundle name may be empty, but the launch token and bundle id may not,
// and the bundle path must be absolute. In a background payload it is the other way round for the
// name: a filled one is refused.
TEST_F(AlertPayloadTest, ApplicationKeysFollowTheGuiRules)
{
    struct Case {
        const char* what;
        const char* key;
        QString value;
        bool accepted;
    };
    const std::vector<Case> cases{
        {"as written", "bundleName", QStringLiteral("Editor"), true},
        {"empty bundle name", "bundleName", QString(), true},
        {"empty launch token", "launchToken", QString(), false},
        {"relative bundle path", "bundlePath", QStringLiteral("x.desktop"), false},
        {"empty bundle id", "bundleID", QString(), false},
    };
    for (const Case& test : cases) {
        QVariantMap payload = Returned();
        payload.insert(QString::fromLatin1(test.key), test.value);
        EXPECT_EQ(ResourceNotifications::EntryFromPayload(payload) != nullptr, test.accepted) << test.what;
    }
    // Returned() sets neither IsRunning nor ProcessID on the application, so reading the payload
    // must fill in both, the latter from pid 700.
    const auto entry = ResourceNotifications::EntryFromPayload(Returned());
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->IsGUI);
    ASSERT_NE(entry->Application, nullptr);
    EXPECT_TRUE(entry->Application->IsRunning);
    EXPECT_EQ(entry->Application->ProcessID, 700);
    EXPECT_EQ(entry->StartMicroseconds, 250000u);
    EXPECT_EQ(entry->UID, kUser);
}

// The limit itself is allowed. 18446744073709551615 is 2^64 - 1 and passes; one more no longer
// fits in 64 bits and must be refused, not wrapped round to 0.
TEST_F(AlertPayloadTest, UnsignedFieldRejectsExactlyTheValuesAboveItsLimit)
{
    const QVariantMap payload{{QStringLiteral("max"), QStringLiteral("18446744073709551615")},
                              {QStringLiteral("over"), QStringLiteral("18446744073709551616")},
                              {QStringLiteral("sign"), QStringLiteral("+5")}};
    quint64 value = 7;
    EXPECT_TRUE(ResourceNotifications::UnsignedField(payload, QStringLiteral("max"), UINT64_MAX, value));
    EXPECT_EQ(value, UINT64_MAX);
    EXPECT_FALSE(ResourceNotifications::UnsignedField(payload, QStringLiteral("over"), UINT64_MAX, value));
    EXPECT_FALSE(ResourceNotifications::UnsignedField(payload, QStringLiteral("max"), UINT64_MAX - 1, value));
    // 5 lies within the limit of 10, so the plus sign alone causes the refusal.
    EXPECT_FALSE(ResourceNotifications::UnsignedField(payload, QStringLiteral("sign"), 10, value));
    // The first call left UINT64_MAX here, so 0 shows that a refusal overwrites the output. Since
    // 0 can also be a genuine reading, callers must look at the returned bool.
    EXPECT_EQ(value, 0u);
}

} // namespace
