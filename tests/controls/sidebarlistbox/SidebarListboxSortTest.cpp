// Rows are compared by their texts or their typed tags, and sorted by a
// merge that keeps equal rows in order and survives answers that contradict
// each other.
#include "SidebarListboxFixture.h"

#include "foundation/OutOfBoundsException.h"

#include <QDateTime>
#include <QHeaderView>

namespace {

using TestSupport::ListboxTest;

// One pair of values and the answer expected for it. When Decided is false the list leaves the
// question open, and Result is not looked at.
struct Comparison {
    const char* Name;
    QVariant A;
    QVariant B;
    bool Decided;
    qint64 Result;
};

// Asks the list for its own answer about one pair, without sorting, so that a wrong answer can be
// traced to the two values.
class ListboxCompareTest : public ListboxTest {
protected:
    // Two rows whose column 0 holds the values, as texts or as tags.
    std::pair<bool, qint64> Compare(const QVariant& a, const QVariant& b, bool byTag)
    {
        // Earlier pairs must go, since the comparison below is always between rows 0 and 1.
        list.RemoveAllRows();
        list.CompareRowsCellTag = byTag;
        if (byTag) {
            // The texts a and b are the same for each pair, so a comparison that fell back on them
            // would give -1 whatever the tags hold.
            list.AddRowWithCellTags(QStringLiteral("a"), {a});
            list.AddRowWithCellTags(QStringLiteral("b"), {b});
        } else {
            AddRows({a.toString(), b.toString()});
        }
        // 99 is none of the answers expected below, so a result that was never set stands out.
        qint64 result = 99;
        const bool decided = list.RowComparison(0, 1, 0, result);
        return {decided, result};
    }
};

TEST_F(ListboxCompareTest, CellTexts)
{
    // One numeric side is enough to compare by value, and a text that is no number then counts as
    // 0: 10 against abc is 10 against 0, which gives 1. As texts, 10 would come before 9.
    const Comparison cases[] = {
        {"numbers by value", QStringLiteral("10"), QStringLiteral("9"), true, 1},
        {"equal numbers", QStringLiteral("2.0"), QStringLiteral("2"), true, 0},
        {"two texts go to the list", QStringLiteral("abc"), QStringLiteral("abd"), false, 99},
        {"a number against a text's value", QStringLiteral("10"), QStringLiteral("abc"), true, 1},
        {"negative numbers", QStringLiteral("-3"), QStringLiteral("1"), true, -1},
    };
    for (const Comparison& c : cases) {
        const auto [decided, result] = Compare(c.A, c.B, false);
        EXPECT_EQ(decided, c.Decided) << c.Name;
        if (c.Decided) {
            EXPECT_EQ(result, c.Result) << c.Name;
        }
    }
}

TEST_F(ListboxCompareTest, CellTags)
{
    const QDateTime noon(QDate(2024, 5, 1), QTime(12, 0));
    // Dates come before numbers, whichever side they stand on, and nil comes before a text. A
    // Boolean counts as 0 or 1, so false against 3 gives -1. One numeric tag makes the comparison
    // numeric: 2 is below the text 10, though as texts 10 would come first.
    const Comparison cases[] = {
        {"dates come first", noon, 5, true, -1},
        {"a number after a date", 5, noon, true, 1},
        {"later date", noon.addDays(1), noon, true, 1},
        {"Booleans", true, false, true, 1},
        {"Boolean against a number", false, 3, true, -1},
        {"nil before a text", QVariant(), QStringLiteral("x"), true, -1},
        {"a text after nil", QStringLiteral("x"), QVariant(), true, 1},
        {"numeric when one side is", 2, QStringLiteral("10"), true, -1},
        {"numbers", 2.5, 2.5, true, 0},
        {"texts ignore case", QStringLiteral("Apple"), QStringLiteral("apple"), true, 0},
        {"texts in order", QStringLiteral("pear"), QStringLiteral("Apple"), true, 1},
        {"nil against nil is left open", QVariant(), QVariant(), false, 99},
    };
    for (const Comparison& c : cases) {
        const auto [decided, result] = Compare(c.A, c.B, true);
        EXPECT_EQ(decided, c.Decided) << c.Name;
        if (c.Decided) {
            // For tags the sign alone counts, since the size of the result is left open.
            EXPECT_EQ(result > 0 ? 1 : (result < 0 ? -1 : 0), c.Result) << c.Name;
        }
    }
}

TEST_F(ListboxTest, HolderComparisonDecidesFirst)
{
    AddRows({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    list.Events.RowComparison = [this](qint64 a, qint64 b, qint64 column, qint64& result) {
        // Taking a from b turns the order round: for 1 against 3 the result is 2, so 1 goes after
        // 3.
        result = list.CellTextAt(b, column).toInt() - list.CellTextAt(a, column).toInt();
        return true;
    };
    list.PressHeader(0);
    EXPECT_EQ(list.CellTextAt(0, 0), QStringLiteral("3"));
    EXPECT_EQ(list.CellTextAt(2, 0), QStringLiteral("1"));
}

// The first column from top to bottom, copied so that the order survives a later sort.
QStringList Texts(const TestSupport::ProbeListbox& list)
{
    QStringList texts;
    for (qint64 r = 0; r < list.RowCount(); ++r) {
        texts.append(list.CellTextAt(r, 0));
    }
    return texts;
}

TEST_F(ListboxTest, InconsistentAnswersSortWithoutFailingAndAlwaysAlike)
{
    // "0" is numeric, so it compares by value with both texts while the two
    // texts compare as text: abc < abd, yet abc = 0 = abd.
    const QStringList triple{QStringLiteral("abd"), QStringLiteral("0"), QStringLiteral("abc")};
    // Such answers give no true order, so the test cannot name one. It keeps the result of the
    // first round and demands the same from the others, which start from the same 150 rows.
    QStringList first;
    for (int round = 0; round < 3; ++round) {
        list.RemoveAllRows();
        for (int copies = 0; copies < 50; ++copies) {
            AddRows(triple);
        }
        list.SetSortingColumn(0);
        list.Sort();
        ASSERT_EQ(list.RowCount(), 150);
        if (round == 0) {
            first = Texts(list);
        }
        EXPECT_EQ(Texts(list), first);
    }
    // Together with the 150 rows, the counts show that no row was lost or doubled on the way.
    EXPECT_EQ(first.count(QStringLiteral("0")), 50);
    EXPECT_EQ(first.count(QStringLiteral("abc")), 50);
}

TEST_F(ListboxTest, RowsSortedByKeysReadOnceComeInTheOrderOfComparingTwoAtATime)
{
    // The list mixes what could tell the two ways apart: numbers written as text, a text that
    // merely starts with a digit, an empty text, upper and lower case, accented letters, and the
    // Kelvin sign, which folds to the same letter as k.
    const QStringList texts = {
        QStringLiteral("pear"),  QStringLiteral("Apple"),  QStringLiteral("10"),          QStringLiteral("apple"),
        QStringLiteral("9"),     QStringLiteral("-3"),     QStringLiteral("\u00c9clair"), QStringLiteral("eclair"),
        QStringLiteral("Zebra"), QStringLiteral("_under"), QStringLiteral("zebra"),       QStringLiteral("2.0"),
        QStringLiteral("2"),     QStringLiteral("k"),      QStringLiteral("\u212a"),      QStringLiteral(""),
        QStringLiteral(" 7 up"), QStringLiteral("abc"),    QStringLiteral("ABC d"),       QStringLiteral("\u00e9clair"),
    };
    AddRows(texts);
    list.SetSortingColumn(0);
    list.Sort();
    const QStringList byKeys = Texts(list);

    // A comparison hook that never decides makes the list compare two rows at a time.
    list.RemoveAllRows();
    AddRows(texts);
    // Answering false hands each pair back to the list, so the rule stays the same and the way of
    // applying it changes.
    list.Events.RowComparison = [](qint64, qint64, qint64, qint64&) { return false; };
    list.SetSortingColumn(0);
    list.Sort();
    EXPECT_EQ(Texts(list), byKeys);
    // Guards against both sorts doing nothing, which would also make the two lists equal.
    EXPECT_NE(byKeys, texts);
}

TEST_F(ListboxTest, SortIsStableAndKeepsRowsWithTheirData)
{
    AddRows({QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("10"), QStringLiteral("9"),
             QStringLiteral("A")});
    for (qint64 r = 0; r < list.RowCount(); ++r) {
        // The tag remembers where a row started, so that it can be followed through the sort.
        list.SetRowTagAt(r, r);
    }
    list.SetRowSelectedAt(2, true);
    list.SetSortingColumn(0);
    list.Sort();
    // Texts have the value 0 against numbers, so they come first; a and A
    // compare equal and keep their order.
    EXPECT_EQ(Texts(list), (QStringList{QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("b"),
                                        QStringLiteral("B"), QStringLiteral("9"), QStringLiteral("10")}));
    // The text A was row 5 and is now row 1. The text B was row 2 and is now row 3, and it brings
    // its selection along.
    EXPECT_EQ(list.RowTagAt(1), QVariant(5));
    EXPECT_EQ(list.RowTagAt(3), QVariant(2));
    EXPECT_TRUE(list.RowSelectedAt(3));
    EXPECT_EQ(Selected(), std::vector<qint64>{3});

    // Descending order does not simply reverse the list: b still comes before B and a before A.
    list.SetColumnSortDirectionAt(0, -1);
    list.Sort();
    EXPECT_EQ(Texts(list), (QStringList{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("b"),
                                        QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("A")}));
}

TEST_F(ListboxTest, RowsUnderAnExpandedRowStayUnderItWhenSorted)
{
    // The rows under a group sort among themselves, where a sort of every
    // row alike would put them elsewhere: "x of z" comes before "y of m".
    list.Events.RowExpanded = [this](qint64 row) {
        // The rows are added in the order y, x, so that an ascending sort has something to move
        // under each group.
        const QString name = list.CellTextAt(row, 0);
        AddRows({QStringLiteral("y of ") + name, QStringLiteral("x of ") + name});
    };
    list.AddExpandableRow(QStringLiteral("z"));
    list.AddExpandableRow(QStringLiteral("m"));
    list.SetRowExpandedAt(0, true);
    // The group m is row 3 by now, because z at row 0 has gained two rows.
    list.SetRowExpandedAt(3, true);
    // A click on the heading sorts; a second one turns the order round.
    list.SetHasHeader(true);
    // Lets the heading be laid out, since its position and height are read next.
    QCoreApplication::processEvents();
    QHeaderView* heading = list.header();
    // A point 20 pixels into the section keeps clear of its edge, where a press would resize the
    // column.
    const QPoint onHeading(heading->sectionViewportPosition(0) + 20, heading->height() / 2);
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, Qt::NoModifier, onHeading);
    EXPECT_EQ(Texts(list), (QStringList{QStringLiteral("m"), QStringLiteral("x of m"), QStringLiteral("y of m"),
                                        QStringLiteral("z"), QStringLiteral("x of z"), QStringLiteral("y of z")}));
    // The group m moved from row 3 to row 0 and must still be expanded there, with its rows one
    // level below it.
    EXPECT_TRUE(list.RowExpandedAt(0));
    EXPECT_EQ(list.RowDepthAt(1), 1);
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, Qt::NoModifier, onHeading);
    EXPECT_EQ(Texts(list), (QStringList{QStringLiteral("z"), QStringLiteral("y of z"), QStringLiteral("x of z"),
                                        QStringLiteral("m"), QStringLiteral("y of m"), QStringLiteral("x of m")}));

    // Collapsing a group after the sort takes its own rows, and only those.
    list.SetRowExpandedAt(0, false);
    EXPECT_EQ(Texts(list), (QStringList{QStringLiteral("z"), QStringLiteral("m"), QStringLiteral("y of m"),
                                        QStringLiteral("x of m")}));
}

TEST_F(ListboxTest, HeadingAndSortColumnStayTogether)
{
    list.SetColumnCount(4);
    list.SetSortingColumn(3);
    EXPECT_EQ(list.HeadingIndex(), 3);
    list.SetColumnCount(2);
    // With two columns left there is no column 3, so both values fall back to -1 together.
    EXPECT_EQ(list.SortingColumn(), -1);
    EXPECT_EQ(list.HeadingIndex(), -1);

    list.SetSortingColumn(1);
    list.SetColumnCount(3);
    // Adding a column leaves the sort column alone, since column 1 still exists.
    EXPECT_EQ(list.SortingColumn(), 1);
    list.SetSortingColumn(7);
    // Column 7 of 3 does not exist. It is taken as no sorting and not as an error, unlike a column
    // count of 0, which throws and leaves the count unchanged.
    EXPECT_EQ(list.SortingColumn(), -1);
    EXPECT_EQ(list.HeadingIndex(), -1);
    EXPECT_THROW(list.SetColumnCount(0), OutOfBoundsException);
    EXPECT_EQ(list.ColumnCount(), 3);

    AddRows({QStringLiteral("b"), QStringLiteral("a")});
    int pressed = 0;
    list.Events.HeaderPressed = [&](qint64) {
        ++pressed;
        // The holder answers false, so the list goes on to sort by itself.
        return false;
    };
    list.PressHeader(0);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(list.CellTextAt(0, 0), QStringLiteral("a"));
    list.PressHeader(0);
    // Pressing the heading of the column already sorted by is not announced again.
    EXPECT_EQ(pressed, 1);
}

TEST_F(ListboxTest, ColumnWidthsFitTheirTexts)
{
    list.SetColumnCount(2);
    list.SetHeaderAt(0, QStringLiteral("H"));
    list.SetHeaderAt(1, QStringLiteral("Second heading"));
    list.AddRow({QStringLiteral("a rather long first cell text"), QStringLiteral("x")});
    // The first column is far wider than its text and the second narrower than its minimum, so the
    // two calls below show growing and shrinking apart.
    list.SetColumnWidthActual(0, 500);
    list.SetColumnWidthActual(1, 10);
    list.SetColumnMinWidthActual(1, 150);

    // With false, columns can grow but not shrink: 500 stays, and 10 rises to the minimum of 150.
    list.AdjustColumnWidths(false);
    EXPECT_EQ(list.ColumnWidthActual(0), 500);
    EXPECT_EQ(list.ColumnWidthActual(1), 150);

    list.AdjustColumnWidths(true);
    const qint64 fitted = list.ColumnWidthActual(0);
    // The fitted width depends on the font, so the test sets bounds and names no exact value.
    EXPECT_LT(fitted, 500);
    EXPECT_GT(fitted, 60);

    // With expandable rows the triangle's room is added once, not at every call.
    list.SetAllowExpandableRows(true);
    list.AdjustColumnWidths(false);
    // Repeated calls must arrive at this same width, or the column would creep wider each time.
    const qint64 once = list.ColumnWidthActual(0);
    list.AdjustColumnWidths(false);
    list.AdjustColumnWidths(false);
    EXPECT_EQ(list.ColumnWidthActual(0), once);
    list.AdjustColumnWidths(true);
    const qint64 shrunk = list.ColumnWidthActual(0);
    list.AdjustColumnWidths(true);
    EXPECT_EQ(list.ColumnWidthActual(0), shrunk);

    list.SetColumnWidthActual(0, 120);
    // A width set directly may lie below the column's minimum of 150, which matters when widths
    // are adjusted.
    list.SetColumnWidthActual(1, 40);
    EXPECT_EQ(list.GetActualColumnWidths(0), QStringLiteral("120,40"));
    // The argument is the least width reported, so 40 is given as 50 and 120 is unchanged.
    EXPECT_EQ(list.GetActualColumnWidths(50), QStringLiteral("120,50"));
}

} // namespace
