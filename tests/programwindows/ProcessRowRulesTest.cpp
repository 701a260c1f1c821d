/*
 * Checks the rules behind the process list without opening a window: the texts of cells, tooltips
 * and status line, the sort order, the search and which commands a selection allows. Small helpers
 * build entries by value, and tables of cases run them through the functions under test. The sort
 * is tested twice, once through its pairwise comparison and once through the routine that orders a
 * whole list, and both must agree. One test changes the default locale and puts it back at its
 * end.
 */
#include "processes/ProcessEntry.h"
#include "programwindows/processes/ProcessRowTexts.h"
#include "programwindows/processes/ProcessSearch.h"
#include "programwindows/processes/ProcessSelectionRules.h"
#include "programwindows/processes/ProcessSortOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

// A negative memory means no figure was measured, which is not the same as zero: Row(1, "x", 0)
// has a footprint of 0 bytes, while Row(1, "x") has none. Rows built with the defaults share user
// and token, so name, pid and memory decide between them.
ProcessEntry Row(qint32 pid, const QString& name, qint64 memory = -1, quint32 uid = 1000,
                 const QString& token = QStringLiteral("t"))
{
    ProcessEntry entry;
    entry.PID = pid;
    entry.Name = name;
    entry.UserID = uid;
    entry.StartToken = token;
    entry.IsReadable = true;
    if (memory >= 0) {
        entry.HasMemoryFootprint = true;
        entry.MemoryFootprintBytes = static_cast<quint64>(memory);
    }
    return entry;
}

// The copy is shared but not const, so a test can alter an entry that already sits in a selection.
std::shared_ptr<ProcessEntry> Shared(const ProcessEntry& entry)
{
    return std::make_shared<ProcessEntry>(entry);
}

// The names in the order the sort gives.
QStringList Sorted(QList<ProcessEntry> rows, const ProcessSortOrder& order)
{
    // std::sort does not keep equal elements in their order, so the expected lists hold only
    // because Compare tells the rows apart, down to user and start token.
    std::sort(rows.begin(), rows.end(),
              [&order](const ProcessEntry& a, const ProcessEntry& b) { return order.Compare(a, b) < 0; });
    QStringList names;
    for (const ProcessEntry& row : rows) {
        names << row.Name + QLatin1Char('/') + QString::number(row.PID);
    }
    return names;
}

// Given to Restore as the judge of column names. It ignores letter case, so a record with "PID"
// passes and one with "cpu" does not.
bool AnyColumn(const QString& identifier)
{
    return QStringList{"name", "pid", "kind", "user", "memory"}.contains(identifier, Qt::CaseInsensitive);
}

} // namespace

TEST(ProcessRowTexts, MemoryUsesDecimalUnitsWithOneDecimalInTheLocale)
{
    // The unit is chosen before rounding: 999999999 bytes are still below a thousand million, so
    // they stay in MB and round up to 1,000.0 MB. The last case shows that figures past a thousand
    // GB stay in GB. A value of -1 builds an entry without a figure and gives the dash, whereas 0
    // is a figure.
    const struct {
        qint64 bytes;
        const char* english;
        const char* german;
    } cases[] = {
        {-1, "\u2014", "\u2014"},         {0, "0.0 B", "0,0 B"},
        {999, "999.0 B", "999,0 B"},      {1000, "1.0 KB", "1,0 KB"},
        {1500000, "1.5 MB", "1,5 MB"},    {999999999, "1,000.0 MB", "1.000,0 MB"},
        {2000000000, "2.0 GB", "2,0 GB"}, {1234567890123, "1,234.6 GB", "1.234,6 GB"},
    };
    for (const auto& c : cases) {
        const ProcessEntry entry = Row(1, QStringLiteral("x"), c.bytes);
        EXPECT_EQ(ProcessRowTexts::MemoryForEntry(&entry, QLocale(QLocale::English, QLocale::UnitedStates)),
                  QString::fromUtf8(c.english))
            << c.bytes;
        EXPECT_EQ(ProcessRowTexts::MemoryForEntry(&entry, QLocale(QLocale::German, QLocale::Germany)),
                  QString::fromUtf8(c.german))
            << c.bytes;
    }
    EXPECT_EQ(ProcessRowTexts::MemoryForEntry(nullptr), QStringLiteral("\u2014"));
    const ProcessEntry measured = Row(1, QStringLiteral("x"), 1500000);
    // The tooltip ends with the exact byte count, without group separators, where the cell rounds
    // to one decimal.
    EXPECT_TRUE(ProcessRowTexts::MemoryTooltip(measured).endsWith(QStringLiteral(" 1500000 bytes.")));
    EXPECT_EQ(ProcessRowTexts::MemoryTooltip(Row(1, QStringLiteral("x"))),
              QStringLiteral("Memory use is unavailable for this process."));
}

TEST(ProcessRowTexts, StatusLineCountsRowsScopeSearchAndSelection)
{
    // Three choices make up the text: showAll picks processes or applications, searching adds
    // "matching", and the count picks singular or plural, with zero taking the plural. The
    // selected part is left out when nothing is selected.
    const struct {
        qint64 rows, selected;
        bool showAll, searching;
        const char* text;
    } cases[] = {
        {12, 0, false, false, "12 applications"},
        {12, 2, true, false, "12 processes \u00B7 2 selected"},
        {3, 2, true, true, "3 matching processes \u00B7 2 selected"},
        {1, 0, false, true, "1 matching application"},
        {1, 1, true, false, "1 process \u00B7 1 selected"},
        {1, 0, true, true, "1 matching process"},
        {2, 0, false, true, "2 matching applications"},
        {1, 0, false, false, "1 application"},
        {0, 0, true, false, "0 processes"},
        {0, 0, false, true, "0 matching applications"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProcessRowTexts::StatusLine(c.rows, c.selected, c.showAll, c.searching), QString::fromUtf8(c.text));
    }
}

TEST(ProcessRowTexts, KindNameAndTooltips)
{
    ProcessEntry entry = Row(42, QString(), -1, 501, QStringLiteral("1.5"));
    // Without a name the pid stands in, so that the row is not blank.
    EXPECT_EQ(ProcessRowTexts::NameForEntry(Row(4242, QString())), QStringLiteral("Process 4242"));

    EXPECT_EQ(ProcessRowTexts::KindForEntry(entry), QStringLiteral("Process"));
    entry.IsUnavailable = true;
    EXPECT_EQ(ProcessRowTexts::KindForEntry(entry), QStringLiteral("Unavailable"));
    // IsUnavailable is still set here, so this also fixes the precedence: being an application
    // outranks being unavailable.
    entry.IsGUI = true;
    EXPECT_EQ(ProcessRowTexts::KindForEntry(entry), QStringLiteral("Application"));

    entry.ExecutablePath = QStringLiteral("/usr/bin/<b>odd</b>");
    EXPECT_EQ(ProcessRowTexts::NameTooltip(entry, 0), entry.ExecutablePath);
    // Flags are bits: 5 is 4 for not responding plus 1 for high memory, and the text names the
    // more serious one first.
    EXPECT_EQ(ProcessRowTexts::NameTooltip(entry, 5),
              entry.ExecutablePath + QStringLiteral("\nNot Responding, High Memory"));
    // With no path to show, the status text takes its place.
    entry.ExecutablePath.clear();
    entry.StatusText = QStringLiteral("Details unreadable");
    EXPECT_EQ(ProcessRowTexts::NameTooltip(entry, 0), QStringLiteral("Details unreadable"));
}

TEST(ProcessSortOrder, RowsWithoutMemoryStayLastInBothDirections)
{
    // Rows b and e have no figure. Descending order is therefore not the ascending list reversed:
    // a, d and c turn round, while b and e stay at the end in the order of their names.
    const QList<ProcessEntry> rows = {Row(1, "a", 300), Row(2, "b"), Row(3, "c", 100), Row(4, "d", 200), Row(5, "e")};
    ProcessSortOrder order;
    order.Set(QStringLiteral("memory"), false);
    EXPECT_EQ(Sorted(rows, order), (QStringList{"c/3", "d/4", "a/1", "b/2", "e/5"}));
    order.Set(QStringLiteral("memory"), true);
    EXPECT_EQ(Sorted(rows, order), (QStringList{"a/1", "d/4", "c/3", "b/2", "e/5"}));
}

TEST(ProcessSortOrder, TiesFallBackToNamePidUidAndTokenAlwaysAscending)
{
    // Three rows share the name and pid and print alike as finder/3, so this list settles only
    // name and pid. Their order by user and token is checked by the direct comparisons further
    // down.
    const QList<ProcessEntry> rows = {Row(9, "Finder"),          Row(3, "finder"), Row(3, "finder", -1, 1000, "b"),
                                      Row(3, "finder", -1, 999), Row(5, "Zeta"),   Row(1, "alpha")};
    ProcessSortOrder order;
    EXPECT_EQ(Sorted(rows, order), (QStringList{"alpha/1", "finder/3", "finder/3", "finder/3", "Finder/9", "Zeta/5"}))
        << "letter case aside, equal names go by pid";
    order.Set(QStringLiteral("name"), true);
    const QStringList descending = Sorted(rows, order);
    EXPECT_EQ(descending.first(), QStringLiteral("Zeta/5"));
    EXPECT_EQ(descending.last(), QStringLiteral("alpha/1"));
    // Same name and pid: uid, then start token, ascending even when descending.
    const ProcessEntry low = Row(3, "finder", -1, 999);
    const ProcessEntry mid = Row(3, "finder", -1, 1000, "a");
    const ProcessEntry high = Row(3, "finder", -1, 1000, "b");
    // The order is still set to name descending here, so the negative results show that the
    // tie-breakers do not turn round with the column.
    EXPECT_LT(order.Compare(low, mid), 0);
    EXPECT_LT(order.Compare(mid, high), 0);
    EXPECT_EQ(order.Compare(high, high), 0);
    // Kind and user columns compare their texts.
    ProcessEntry app = Row(7, "x");
    app.IsGUI = true;
    order.Set(QStringLiteral("kind"), false);
    EXPECT_LT(order.Compare(app, Row(2, "y")), 0) << "Application before Process";
    order.Set(QStringLiteral("pid"), true);
    EXPECT_LT(order.Compare(Row(20, "a"), Row(3, "b")), 0);
}

// The order a list takes at once, with each row's key made once, is the
// order of the comparison, for every column and direction.
TEST(ProcessSortOrder, TheWholeListSortsAsTheComparisonOrders)
{
    // The rows are chosen for ties and awkward texts: three pairs with equal memory, names that
    // differ in case or accent alone, an empty name, a negative pid and a measured zero. No two
    // rows have the same key, so there is just one right order for each column and direction.
    QList<ProcessEntry> rows = {Row(9, "Finder", 500),        Row(3, "finder", 500),  Row(3, "finder", -1, 1000, "b"),
                                Row(3, "finder", 70, 999),    Row(5, "Zeta", 70),     Row(1, "alpha"),
                                Row(12, "\u00c9clair", 9000), Row(8, "eclair", 9000), Row(4, QString(), 1),
                                Row(-2, "alpha", 0, 0, "z")};
    rows[1].IsGUI = true;
    rows[4].IsGUI = true;
    rows[6].IsUnavailable = true;
    rows[0].UserName = QStringLiteral("root");
    rows[2].UserName = QStringLiteral("Ada");
    rows[7].UserName = QStringLiteral("ada");
    // These point into rows, which must not be resized or altered from here on.
    std::vector<const ProcessEntry*> entries;
    for (const ProcessEntry& row : rows) {
        entries.push_back(&row);
    }
    // The C locale compares code points; another one collates.
    const QLocale before;
    // The default locale is shared by the whole program, so it is kept in before and set back
    // after the loops. The checks inside are EXPECTs, which do not leave the function, so a failed
    // one cannot skip that.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::French, QLocale::France)}) {
        QLocale::setDefault(locale);
        for (const char* column : {"name", "pid", "kind", "user", "memory"}) {
            for (const bool descending : {false, true}) {
                ProcessSortOrder order;
                order.Set(QLatin1String(column), descending);
                // Holds places in entries rather than entries: expected[0] is the place of the row
                // that comes first. Order answers in the same form.
                std::vector<int> expected(entries.size());
                std::iota(expected.begin(), expected.end(), 0);
                std::sort(expected.begin(), expected.end(),
                          [&](int a, int b) { return order.Compare(*entries[a], *entries[b]) < 0; });
                const std::string what = locale.name().toStdString() + " " + column
                                         + (descending ? " descending" : " ascending");
                EXPECT_EQ(order.Order(entries), expected) << what;
                // Again, with the ranks of the first call kept; and on a part
                // of the list, whose texts were all ranked before.
                EXPECT_EQ(order.Order(entries), expected) << what << " again";
                // The part leaves out the first three rows, so its places are three lower: 7 in
                // the whole list is 4 here. Dropping places 0 to 2 from the expected order and
                // shifting the rest gives the order the part must take.
                const std::vector<const ProcessEntry*> part(entries.begin() + 3, entries.end());
                std::vector<int> expectedPart;
                for (const int place : expected) {
                    if (place >= 3) {
                        expectedPart.push_back(place - 3);
                    }
                }
                EXPECT_EQ(order.Order(part), expectedPart) << what << " part";
            }
        }
    }
    QLocale::setDefault(before);
}

TEST(ProcessSortOrder, HeaderPressesCycleAndRecordsAreCheckedWhole)
{
    ProcessSortOrder order;
    EXPECT_EQ(order.Identifier(), QStringLiteral("name"));
    order.Press(QStringLiteral("memory"));
    EXPECT_FALSE(order.Descending());
    order.Press(QStringLiteral("MEMORY"));
    EXPECT_TRUE(order.Descending());
    order.Press(QStringLiteral("memory"));
    EXPECT_FALSE(order.Descending());
    // The fourth press leaves memory descending. Without it the change to pid below could not show
    // that a new column starts ascending rather than keeping the old direction.
    order.Press(QStringLiteral("memory"));
    order.Press(QStringLiteral("pid"));
    EXPECT_EQ(order.Identifier(), QStringLiteral("pid"));
    EXPECT_FALSE(order.Descending()) << "another column starts ascending";
    EXPECT_EQ(order.Record(), (QVariantMap{{"identifier", "pid"}, {"direction", "ascending"}}));

    // A record counts only as a whole: if one of its two values is absent, of the wrong type or
    // unknown, neither is used. Extra keys do no harm, and the identifier is kept as it was
    // written, "PID" in capitals.
    const struct {
        const char* what;
        std::optional<QVariantMap> record;
        const char* identifier;
        bool descending;
    } cases[] = {
        {"none", std::nullopt, "name", false},
        {"capitals", QVariantMap{{"identifier", "PID"}, {"direction", "Descending"}}, "PID", true},
        {"extra keys", QVariantMap{{"identifier", "user"}, {"direction", "ascending"}, {"x", 1}}, "user", false},
        {"no direction", QVariantMap{{"identifier", "pid"}}, "name", false},
        {"number", QVariantMap{{"identifier", 3}, {"direction", "ascending"}}, "name", false},
        {"no such column", QVariantMap{{"identifier", "cpu"}, {"direction", "ascending"}}, "name", false},
        {"odd direction", QVariantMap{{"identifier", "pid"}, {"direction", "up"}}, "name", false},
    };
    for (const auto& c : cases) {
        ProcessSortOrder restored;
        // Starts from an order that is not the default, so a refused record must be seen to go
        // back to name ascending and not merely leave things as they were.
        restored.Set(QStringLiteral("memory"), true);
        restored.Restore(c.record, AnyColumn);
        EXPECT_EQ(restored.Identifier(), QLatin1String(c.identifier)) << c.what;
        EXPECT_EQ(restored.Descending(), c.descending) << c.what;
    }
}

TEST(ProcessSearch, OneSubstringOverTheJoinedFields)
{
    ProcessEntry fileManagerRow = Row(321, "Finder");
    fileManagerRow.Kind = QStringLiteral("application");
    fileManagerRow.BundleIdentifier = QStringLiteral("org.example.Files");
    fileManagerRow.ExecutablePath = QStringLiteral("/usr/bin/nautilus");
    fileManagerRow.UserName = QStringLiteral("ada");
    ProcessEntry unreadable = Row(77, "daemon", -1, 4321);
    unreadable.IsReadable = false;

    // "finder 3" is found because name and pid are joined with a space, as in "finder 321". ".*"
    // finds nothing, so the text is not a pattern. "4321" is the user number of the unreadable row
    // and still does not find it, while "7" finds it by its pid 77. Blanks alone give an empty
    // query, which matches both rows.
    const struct {
        const char* text;
        bool finds, findsUnreadable;
    } cases[] = {
        {"   ", true, true},    {"  FINDER ", true, false}, {"finder 3", true, false},      {"1000", true, false},
        {"4321", false, false}, {"nautilus", true, false},  {"example.files", true, false}, {".*", false, false},
        {"7", false, true},
    };
    for (const auto& c : cases) {
        const QString query = ProcessSearch::QueryFromText(QString::fromUtf8(c.text));
        EXPECT_EQ(ProcessSearch::MatchesSearch(query, fileManagerRow), c.finds) << c.text;
        EXPECT_EQ(ProcessSearch::MatchesSearch(query, unreadable), c.findsUnreadable) << c.text;
    }
}

TEST(ProcessSelectionRules, CommandsForOneRowRefuseSeveral)
{
    auto first = Shared(Row(100, "a"));
    auto second = Shared(Row(101, "b"));
    const ProcessRows none;
    const ProcessRows one = {first};
    const ProcessRows two = {first, second};
    // An empty selection refuses even a command that needs just one row.
    EXPECT_FALSE(ProcessSelectionRules::CanSelection(QStringLiteral("information"), none));
    EXPECT_TRUE(ProcessSelectionRules::CanSelection(QStringLiteral("information"), one));
    EXPECT_FALSE(ProcessSelectionRules::CanSelection(QStringLiteral("Information"), two));
    EXPECT_TRUE(ProcessSelectionRules::CanSelection(QStringLiteral("copypid"), two));
    EXPECT_FALSE(ProcessSelectionRules::CanSelection(QStringLiteral("reveal"), two));
    EXPECT_FALSE(ProcessSelectionRules::CanSelection(QStringLiteral("launch"), one)) << "unknown command";
    // The rows in two share this entry, so the change reaches the selection without rebuilding it.
    second->IsReadable = false;
    EXPECT_FALSE(ProcessSelectionRules::CanSelection(QStringLiteral("copypid"), two))
        << "one row that refuses takes the command away";
}
