// The one table of preference keys: what the store registers comes from it.
#include "support/PreferenceFixtures.h"

#include "core/PreferenceKeys.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

bool HoldsKind(const QVariant& value, PreferenceKeys::Kind kind)
{
    switch (kind) {
    case PreferenceKeys::Kind::Boolean:
        return value.typeId() == QMetaType::Bool;
    case PreferenceKeys::Kind::Number:
        return value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double;
    case PreferenceKeys::Kind::Text:
        return value.typeId() == QMetaType::QString;
    case PreferenceKeys::Kind::Date:
        return value.typeId() == QMetaType::QDateTime;
    case PreferenceKeys::Kind::Data:
        return value.typeId() == QMetaType::QByteArray;
    case PreferenceKeys::Kind::Dictionary:
        return value.typeId() == QMetaType::QVariantMap;
    }
    return false;
}

TEST(PreferenceKeys, EveryDefaultHasItsKeysKindAndIsWhatTheStoreGivesBack)
{
    TestSupport::SimPreferences prefs;
    CorePreferences::Load();
    QSet<QString> names;
    for (const auto group : {PreferenceKeys::SharedDefaults(), PreferenceKeys::ProgramDefaults()}) {
        for (const PreferenceKeys::Key* key : group) {
            EXPECT_FALSE(names.contains(key->Name)) << key->Name.toStdString() << " is registered twice";
            names.insert(key->Name);
            if (key == &PreferenceKeys::FirstUseDate) {
                EXPECT_TRUE(CorePreferences::GetPrefsDateValue(key->Name).isValid());
                continue;
            }
            ASSERT_TRUE(HoldsKind(key->Default, key->Type)) << key->Name.toStdString();
            switch (key->Type) {
            case PreferenceKeys::Kind::Boolean:
                EXPECT_EQ(CorePreferences::GetPrefsBoolValue(key->Name), key->Default.toBool())
                    << key->Name.toStdString();
                break;
            case PreferenceKeys::Kind::Number:
                EXPECT_EQ(CorePreferences::GetPrefsNumberValue(key->Name), key->Default.toDouble())
                    << key->Name.toStdString();
                break;
            default:
                EXPECT_EQ(CorePreferences::GetPrefsStrValue(key->Name), key->Default.toString())
                    << key->Name.toStdString();
                break;
            }
        }
    }
}

} // namespace
