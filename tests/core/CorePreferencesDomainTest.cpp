/*
 * Checks the calls that read, write and remove one preference key in a named domain. They run
 * against a simulated domain, where a test can seed values, look at what was stored, count
 * synchronisations and make them fail. A write goes into memory first and is then synchronised, so
 * a failed synchronisation is reported through the return value and the log while the value can
 * still be read. The log is shared by the whole process and is emptied around each test.
 */
#include "core/CorePreferencesDomain.h"
#include "core/DebugLog.h"
#include "core/DebugLogTesting.h"
#include "support/PreferenceFixtures.h"

#include <gtest/gtest.h>

namespace {

using Platform::PlistValue;

const QString kApp = QStringLiteral("com.brenvikapps.vantrel");
const QString kGlobal = QStringLiteral("NSGlobalDomain");
const QString kSyncFailed = QStringLiteral("The preferences could not be saved to disk.");

class CorePreferencesDomainTest : public ::testing::Test {
protected:
    void SetUp() override { DebugLogTesting::Reset(); }
    void TearDown() override { DebugLogTesting::Reset(); }
    TestSupport::SimPreferences mPrefs;
};

TEST_F(CorePreferencesDomainTest, EmptyDomainIsTheProgramsOwnAndTheGlobalNameAnyCase)
{
    EXPECT_EQ(CorePreferences::ResolveDomain(QString()), kApp);
    EXPECT_EQ(CorePreferences::ResolveDomain(QStringLiteral("nsGLOBALdomain")), kGlobal);
    EXPECT_EQ(CorePreferences::ResolveDomain(QStringLiteral("org.example.other")), QStringLiteral("org.example.other"));

    EXPECT_TRUE(CorePreferences::AppSetKey(QString(), QStringLiteral("k"), true));
    EXPECT_TRUE(mPrefs.Domain().Contents(kApp).contains(QStringLiteral("k")));
    EXPECT_TRUE(mPrefs.Domain().Contents(kGlobal).isEmpty());

    // Seeded straight into storage, so the read does not depend on a write by the code under test.
    mPrefs.Domain().Seed(kGlobal, QStringLiteral("AppleKeyboardUIMode"), PlistValue::FromInteger(3));
    EXPECT_EQ(CorePreferences::AppGetKey(QStringLiteral("NSGLOBALDOMAIN"), QStringLiteral("AppleKeyboardUIMode")),
              QVariant(qint64(3)));
}

TEST_F(CorePreferencesDomainTest, WritesReadBackInTheirKinds)
{
    EXPECT_FALSE(CorePreferences::AppGetKey(kApp, QStringLiteral("never")).isValid());

    const QVariant values[] = {
        QVariant(QStringLiteral("text")),
        QVariant(false),
        QVariant(QByteArray("\0a", 2)),
        QVariant(QVariantMap{{QStringLiteral("n"), qint64(1)}, {QStringLiteral("t"), QStringLiteral("x")}}),
        QVariant(QVariantList{qint64(1), 2.5}),
    };
    for (const QVariant& value : values) {
        ASSERT_TRUE(CorePreferences::AppSetKey(kApp, QStringLiteral("k"), value));
        const QVariant back = CorePreferences::AppGetKey(kApp, QStringLiteral("k"));
        // The kinds are compared as well, because QVariant finds an integer and a real of equal
        // value equal.
        EXPECT_EQ(back.metaType(), value.metaType()) << value.typeName();
        EXPECT_EQ(back, value) << value.typeName();
    }

    // A value without a property-list form removes the key.
    EXPECT_TRUE(CorePreferences::AppSetKey(kApp, QStringLiteral("k"), QVariant()));
    EXPECT_FALSE(CorePreferences::AppGetKey(kApp, QStringLiteral("k")).isValid());
}

TEST_F(CorePreferencesDomainTest, RemovalSynchronisesAndFailuresLogOneLineEach)
{
    // Counted from here, so that earlier synchronisations do not matter. Removing a key that does
    // not exist succeeds and still synchronises.
    const int before = mPrefs.Domain().SynchronizeCount();
    EXPECT_TRUE(CorePreferences::AppRemoveKey(kApp, QStringLiteral("absent")));
    EXPECT_EQ(mPrefs.Domain().SynchronizeCount(), before + 1);

    mPrefs.Domain().SetSynchronizeFails(true);
    EXPECT_FALSE(CorePreferences::AppSetKey(kApp, QStringLiteral("k"), 1));
    EXPECT_FALSE(CorePreferences::AppRemoveKey(kApp, QStringLiteral("other")));
    // Two failed calls, one set and one removal, leave one line each.
    EXPECT_EQ(DebugLogging::LogLines(), QStringList({kSyncFailed, kSyncFailed}));
    // The value set stays in memory.
    EXPECT_EQ(CorePreferences::AppGetKey(kApp, QStringLiteral("k")), QVariant(qint64(1)));
}

} // namespace
