// The one table of preference keys: what the store registers comes from it.
#include "support/PreferenceFixtures.h"

#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "platform/ProductIdentity.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// A text where a key belongs, or a key of another kind, must not compile.
template <class K>
concept ReadsAsBoolean = requires(const K& key)
{
    CorePreferences::GetPrefsBoolValue(key);
};
template <class K>
concept WritesText = requires(const K& key)
{
    CorePreferences::SetPrefsValue(key, QString());
};
template <class K>
concept WritesDictionary = requires(const K& key)
{
    CorePreferences::SetPrefsDictionaryValue(key, QVariantMap());
};
static_assert(ReadsAsBoolean<PreferenceKeys::BooleanKey>);
static_assert(!ReadsAsBoolean<QString>);
static_assert(!ReadsAsBoolean<PreferenceKeys::TextKey>);
static_assert(!ReadsAsBoolean<PreferenceKeys::Key>);
static_assert(WritesText<PreferenceKeys::TextKey>);
static_assert(!WritesText<QString>);
static_assert(!WritesText<PreferenceKeys::DateKey>);
static_assert(!WritesDictionary<PreferenceKeys::DataKey>);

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
    TestSupport::ProgramDefaultsHook programDefaults;
    CorePreferences::Load();
    QSet<QString> names;
    for (const auto group : {PreferenceKeys::SharedDefaults(), PreferenceKeys::ProgramDefaults()}) {
        for (const PreferenceKeys::Key* key : group) {
            EXPECT_FALSE(names.contains(key->Name)) << key->Name.toStdString() << " is registered twice";
            names.insert(key->Name);
            if (key == &PreferenceKeys::FirstUseDate) {
                EXPECT_TRUE(CorePreferences::GetPrefsDateValue(PreferenceKeys::FirstUseDate).isValid());
                continue;
            }
            ASSERT_TRUE(HoldsKind(key->Default, key->Type)) << key->Name.toStdString();
            switch (key->Type) {
            case PreferenceKeys::Kind::Boolean:
                EXPECT_EQ(CorePreferences::GetPrefsBoolValue(static_cast<const PreferenceKeys::BooleanKey&>(*key)),
                          key->Default.toBool())
                    << key->Name.toStdString();
                break;
            case PreferenceKeys::Kind::Number:
                EXPECT_EQ(CorePreferences::GetPrefsNumberValue(static_cast<const PreferenceKeys::NumberKey&>(*key)),
                          key->Default.toDouble())
                    << key->Name.toStdString();
                break;
            default:
                EXPECT_EQ(CorePreferences::GetPrefsStrValue(PreferenceKeys::TextKey(key->Name)),
                          key->Default.toString())
                    << key->Name.toStdString();
                break;
            }
        }
    }
}

TEST(PreferenceKeys, RemoveDeletesAKeyOfAnyKindFromItsOwnDomain)
{
    TestSupport::SimPreferences prefs;
    CorePreferences::Load();
    CorePreferences::SetPrefsValue(PreferenceKeys::HasRated, true);
    CorePreferences::SetPrefsBinaryValue(PreferenceKeys::GlobalHomeBookmark, "bookmark");
    CorePreferences::Remove(PreferenceKeys::HasRated);
    CorePreferences::Remove(PreferenceKeys::GlobalHomeBookmark);
    EXPECT_FALSE(prefs.Domain().Contents(ProductIdentity::BundleIdentifier()).contains(QStringLiteral("HasRated")));
    EXPECT_TRUE(CorePreferences::GetPrefsBinaryValue(PreferenceKeys::GlobalHomeBookmark).isEmpty());
}

} // namespace
