/*
 * Drives the simulated preference domain through writes, synchronizing and read-backs, including
 * the failures and altered reads that a test can ask of it.
 */
#include "platform/sim/SimPreferenceDomain.h"

#include <gtest/gtest.h>

namespace {

using Platform::PlistValue;
using Platform::Sim::SimPreferenceDomain;

const QString kSimDomain = QStringLiteral("com.brenvikapps.vantrel");

TEST(SimPreferenceDomain, ScriptsFailuresAndOtherDataForReadBacks)
{
    SimPreferenceDomain domain;
    domain.SetValue(QStringLiteral("k"), PlistValue::FromInteger(1), kSimDomain);
    EXPECT_TRUE(domain.Synchronize(kSimDomain));

    domain.SetSynchronizeFails(true);
    EXPECT_FALSE(domain.Synchronize(kSimDomain));
    domain.SetSynchronizeFails(false);
    EXPECT_TRUE(domain.Synchronize(kSimDomain));
    // The failed call counts as well: one success, one failure and one more success make three.
    EXPECT_EQ(domain.SynchronizeCount(), 3);

    // The filter changes only what CopyValue returns; Contents still shows the stored integer 1.
    domain.SetReadFilter([](const QString&, const QString& key, const PlistValue& stored) {
        return key == QLatin1String("k") ? PlistValue::FromString(QStringLiteral("other")) : stored;
    });
    EXPECT_EQ(domain.CopyValue(QStringLiteral("k"), kSimDomain).Text(), QStringLiteral("other"));
    EXPECT_EQ(domain.Contents(kSimDomain).value(QStringLiteral("k")), PlistValue::FromInteger(1));
}

TEST(SimPreferenceDomain, BehavesAsTheFileStoreForUnstorableValuesAndTheGlobalDomain)
{
    SimPreferenceDomain domain;
    // A refused value is dropped, not retried: the first Synchronize fails, the next succeeds and
    // the key reads as nil.
    domain.SetValue(QStringLiteral("bad"), PlistValue::FromString(QStringLiteral("\x02")), kSimDomain);
    EXPECT_FALSE(domain.Synchronize(kSimDomain));
    EXPECT_TRUE(domain.Synchronize(kSimDomain));
    EXPECT_TRUE(domain.CopyValue(QStringLiteral("bad"), kSimDomain).IsNil());

    const QString global = Platform::PreferenceDomain::AnyApplication();
    // A seeded value does not count as a write to the global domain, so Synchronize still
    // succeeds; after SetValue there it fails.
    domain.Seed(global, QStringLiteral("AppleKeyboardUIMode"), PlistValue::FromInteger(3));
    EXPECT_TRUE(domain.Synchronize(global));
    domain.SetValue(QStringLiteral("x"), PlistValue::FromBoolean(true), global);
    EXPECT_FALSE(domain.Synchronize(global));
}

} // namespace
