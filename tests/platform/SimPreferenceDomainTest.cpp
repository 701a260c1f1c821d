#include "platform/sim/SimPreferenceDomain.h"

#include <gtest/gtest.h>

namespace {

using Platform::PlistValue;
using Platform::Sim::SimPreferenceDomain;

const QString kDomain = QStringLiteral("com.brenvikapps.vantrel");

TEST(SimPreferenceDomain, ScriptsFailuresAndOtherDataForReadBacks)
{
    SimPreferenceDomain domain;
    domain.SetValue(QStringLiteral("k"), PlistValue::FromInteger(1), kDomain);
    EXPECT_TRUE(domain.Synchronize(kDomain));

    domain.SetSynchronizeFails(true);
    EXPECT_FALSE(domain.Synchronize(kDomain));
    domain.SetSynchronizeFails(false);
    EXPECT_TRUE(domain.Synchronize(kDomain));
    EXPECT_EQ(domain.SynchronizeCount(), 3);

    domain.SetReadFilter([](const QString&, const QString& key, const PlistValue& stored) {
        return key == QLatin1String("k") ? PlistValue::FromString(QStringLiteral("other")) : stored;
    });
    EXPECT_EQ(domain.CopyValue(QStringLiteral("k"), kDomain).Text(), QStringLiteral("other"));
    EXPECT_EQ(domain.Contents(kDomain).value(QStringLiteral("k")), PlistValue::FromInteger(1));
}

TEST(SimPreferenceDomain, BehavesAsTheFileStoreForUnstorableValuesAndTheGlobalDomain)
{
    SimPreferenceDomain domain;
    domain.SetValue(QStringLiteral("bad"), PlistValue::FromString(QStringLiteral("\x02")), kDomain);
    EXPECT_FALSE(domain.Synchronize(kDomain));
    EXPECT_TRUE(domain.Synchronize(kDomain));
    EXPECT_TRUE(domain.CopyValue(QStringLiteral("bad"), kDomain).IsNil());

    const QString global = Platform::PreferenceDomain::AnyApplication();
    domain.Seed(global, QStringLiteral("AppleKeyboardUIMode"), PlistValue::FromInteger(3));
    EXPECT_TRUE(domain.Synchronize(global));
    domain.SetValue(QStringLiteral("x"), PlistValue::FromBoolean(true), global);
    EXPECT_FALSE(domain.Synchronize(global));
}

} // namespace
