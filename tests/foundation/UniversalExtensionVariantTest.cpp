/*
 * Checks how ArrayValue turns a QVariant into a QVariantList. A value that is no list gives an
 * empty one, a typed list gives one variant per element, and a list of variants keeps its elements
 * while a list inside it becomes a QVariantList.
 */
#include "foundation/UniversalExtension.h"

#include <gtest/gtest.h>

namespace {

using namespace UniversalExtension;

TEST(ArrayValue, NonArraysGiveNothing)
{
    EXPECT_TRUE(ArrayValue(QVariant()).isEmpty());
    EXPECT_TRUE(ArrayValue(42).isEmpty());
    // Text counts as a single value: three letters must not give three elements.
    EXPECT_TRUE(ArrayValue(QStringLiteral("abc")).isEmpty());
    EXPECT_TRUE(ArrayValue(QByteArray("abc")).isEmpty());
    EXPECT_TRUE(ArrayValue(QVariantMap{{"a", 1}}).isEmpty());
}

TEST(ArrayValue, TypedListsGiveOneVariantPerElement)
{
    const QVariantList ints = ArrayValue(QVariant::fromValue(QList<int>{1, 2}));
    ASSERT_EQ(ints.size(), 2);
    // Integers from a typed list come out widened to qint64, while a qint32 inside a variant list
    // keeps its own type.
    EXPECT_EQ(ints[0].metaType(), QMetaType::fromType<qint64>());
    EXPECT_EQ(ints[1].toLongLong(), 2);

    const QVariantList texts = ArrayValue(QStringList{"a", "b"});
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[1].metaType(), QMetaType::fromType<QString>());

    const QVariantList doubles = ArrayValue(QVariant::fromValue(QList<double>{1.5}));
    ASSERT_EQ(doubles.size(), 1);
    EXPECT_EQ(doubles[0].metaType(), QMetaType::fromType<double>());

    const QVariantMap first{{"a", 1}};
    const QVariantMap second{{"b", 2}};
    const QVariantList maps = ArrayValue(QVariant::fromValue(QList<QVariantMap>{first, second}));
    EXPECT_EQ(maps, QVariantList({first, second}));
}

TEST(ArrayValue, VariantListsKeepElementsAndNestArrays)
{
    const QVariantList result = ArrayValue(QVariantList{qint32(1), QStringList{"x", "y"}, QVariant()});
    ASSERT_EQ(result.size(), 3);
    EXPECT_EQ(result[0].metaType(), QMetaType::fromType<qint32>());
    EXPECT_EQ(result[1].metaType(), QMetaType::fromType<QVariantList>());
    EXPECT_EQ(result[1].toList(), QVariantList({"x", "y"}));
    // An invalid element keeps its place, so three in give three out.
    EXPECT_FALSE(result[2].isValid());
}

} // namespace
