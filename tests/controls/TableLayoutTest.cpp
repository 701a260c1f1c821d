/*
 * Checks how a table's column order and widths are configured, saved in the preferences and
 * restored. ConfigureColumns takes identifiers, headers and widths, then applies a stored record
 * only if the whole of it is valid. Moving or sizing a column afterwards writes a new record,
 * which a later table configured under the same name picks up. Order and widths are stored by
 * shown position, so the tests keep that position apart from the logical column number, which
 * stays put when a column moves. The "*" column fills the space left over until it gets a width of
 * its own.
 */
#include "support/PreferenceFixtures.h"

#include "controls/table/SidebarTable.h"

#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QStringList kIds{"name", "pid", "kind", "user", "memory"};
const QStringList kHeaders{"Name", "PID", "Kind", "User", "Memory"};
const QStringList kWidths{"*", "84", "126", "130", "112"};
// Must be built from the same name that Configure passes, or Store and Stored would look at a
// different entry from the table.
const PreferenceKeys::DictionaryKey kKey = PreferenceKeys::TableColumns(QStringLiteral("ProcessesColumns"));

// Gives each test freshly loaded preferences, an empty debug log and an unconfigured table of
// known size. The helpers speak in shown positions, left to right.
class TableLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CorePreferences::Load();
        DebugLogging::ClearDebugLog();
        table = std::make_unique<SidebarTable>();
        table->resize(900, 300);
    }

    QStringList Order() const
    {
        QStringList order;
        for (int k = 0; k < table->columnCount(); ++k) {
            order << table->ColumnIdentifierAt(k);
        }
        return order;
    }
    // Takes a shown position and converts it, because sectionSize expects the logical column.
    int WidthAt(int k) const
    {
        return table->horizontalHeader()->sectionSize(table->horizontalHeader()->logicalIndex(k));
    }
    void Store(const QVariantMap& record) { CorePreferences::SetPrefsDictionaryValue(kKey, record); }
    // A missing entry reads as an empty map, so an empty result means that nothing has been saved.
    QVariantMap Stored() const { return CorePreferences::GetPrefsDictionaryValue(kKey).value_or(QVariantMap()); }
    void Configure() { table->ConfigureColumns(QStringLiteral("ProcessesColumns"), kIds, kHeaders, kWidths); }

    // Declared before the table, so it is destroyed after it.
    TestSupport::SimPreferences prefs;
    std::unique_ptr<SidebarTable> table;
};

// Version and widths are variants so that a case can supply the wrong type, such as the number 1
// instead of the text "1".
QVariantMap Layout(const QVariant& version, const QString& order, const QVariant& widths)
{
    return {{QStringLiteral("version"), version}, {QStringLiteral("order"), order}, {QStringLiteral("widths"), widths}};
}

} // namespace

TEST_F(TableLayoutTest, ASavedLayoutIsRestoredOnlyWhenEveryPartOfItHolds)
{
    const QString otherOrder = QStringLiteral("memory\tname\tpid\tuser\tkind");
    struct Case {
        const char* What;
        QVariantMap Record;
        bool Restored;
    };
    // Widths from 40 to 4000 hold, both ends included, so 39 and 4001 fail. Only digits count:
    // "0120" reads as 120, while a sign, a space or a decimal point spoils the record. "MEMORY"
    // repeats "memory" because identifiers ignore letter case.
    const QList<Case> cases{
        {"first run", {}, false},
        {"saved order and widths", Layout(QStringLiteral("1"), otherOrder, "150,300,90,200,60"), true},
        {"bounds and leading zeros", Layout(QStringLiteral("1"), otherOrder, "40,4000,0120,40,40"), true},
        {"extra entries",
         [&] {
             QVariantMap record = Layout(QStringLiteral("1"), otherOrder, "150,300,90,200,60");
             record.insert(QStringLiteral("note"), 3);
             return record;
         }(),
         true},
        {"four of five", Layout(QStringLiteral("1"), "memory\tname\tpid\tuser", "150,300,90,200"), false},
        {"version as a number", Layout(QVariant(1), otherOrder, "150,300,90,200,60"), false},
        {"version 2", Layout(QStringLiteral("2"), otherOrder, "150,300,90,200,60"), false},
        {"unknown identifier", Layout(QStringLiteral("1"), "memory\tname\tpid\tuser\tcpu", "150,300,90,200,60"), false},
        {"identifier twice", Layout(QStringLiteral("1"), "memory\tname\tpid\tuser\tMEMORY", "150,300,90,200,60"),
         false},
        {"too narrow", Layout(QStringLiteral("1"), otherOrder, "39,300,90,200,60"), false},
        {"too wide", Layout(QStringLiteral("1"), otherOrder, "4001,300,90,200,60"), false},
        {"decimal point", Layout(QStringLiteral("1"), otherOrder, "150.5,300,90,200,60"), false},
        {"sign", Layout(QStringLiteral("1"), otherOrder, "+150,300,90,200,60"), false},
        {"space", Layout(QStringLiteral("1"), otherOrder, "150, 300,90,200,60"), false},
        {"empty entry", Layout(QStringLiteral("1"), otherOrder, "150,,90,200,60"), false},
        {"widths as a number", Layout(QStringLiteral("1"), otherOrder, 150), false},
    };
    for (const Case& c : cases) {
        // An empty record stands for a first run: the entry is removed instead of being stored
        // empty.
        CorePreferences::SetPrefsDictionaryValue(kKey, c.Record.isEmpty() ? std::nullopt
                                                                          : std::optional<QVariantMap>(c.Record));
        // The stored record is read while columns are configured, so every case needs a new table
        // after its record is in place.
        table = std::make_unique<SidebarTable>();
        table->resize(900, 300);
        Configure();
        if (c.Restored) {
            EXPECT_EQ(Order(), otherOrder.split(QLatin1Char('\t'))) << c.What;
            const QStringList widths = c.Record.value(QStringLiteral("widths")).toString().split(QLatin1Char(','));
            for (int k = 0; k < widths.size(); ++k) {
                // The k-th width belongs to the k-th shown column: in the saved case "memory"
                // comes first with 150 and "name" second with 300.
                EXPECT_EQ(WidthAt(k), widths.at(k).toInt()) << c.What << " column " << k;
            }
            EXPECT_EQ(table->horizontalHeaderItem(table->horizontalHeader()->logicalIndex(0))->text(),
                      QStringLiteral("Memory"));
        } else {
            // One bad part rejects the record as a whole: the caller's order and widths apply,
            // with no mixture of the two.
            EXPECT_EQ(Order(), kIds) << c.What;
            EXPECT_EQ(WidthAt(1), 84) << c.What;
            EXPECT_EQ(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive) << c.What;
        }
        // Reading never rewrites what is stored.
        EXPECT_EQ(Stored(), c.Record) << c.What;
        // The icon column is the caller's first identifier, whatever comes first.
        EXPECT_EQ(table->IconColumnIdentifier(), QStringLiteral("name")) << c.What;
    }
    // A rejected record is passed over silently.
    EXPECT_TRUE(DebugLogging::LogLines().isEmpty());
}

// Each row breaks one rule: no columns, lists of unequal length, a repeated identifier, an empty
// one, or one containing a tab. The tab matters because it separates the identifiers in the stored
// order. An empty preference key afterwards shows that the table was left unconfigured.
TEST_F(TableLayoutTest, BadArgumentsLeaveTheTableUnconfigured)
{
    const QList<std::tuple<QStringList, QStringList, QStringList>> rejected{
        {{}, {}, {}},
        {{"name", "pid"}, {"Name"}, {"*", "84"}},
        {{"name", "pid"}, {"Name", "PID"}, {"*"}},
        {{"name", "Name"}, {"Name", "Again"}, {"*", "84"}},
        {{"name", ""}, {"Name", "Empty"}, {"*", "84"}},
        {{"name", "p\tid"}, {"Name", "PID"}, {"*", "84"}},
    };
    for (const auto& [ids, headers, widths] : rejected) {
        table->ConfigureColumns(QStringLiteral("X"), ids, headers, widths);
        EXPECT_TRUE(table->ColumnPreferenceKey().isEmpty()) << ids.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(table->columnCount(), 0);
    }
    // Unconfigured: its column changes store nothing.
    const int synchronized = prefs.Domain().SynchronizeCount();
    // Columns are added and moved by hand, and a save is then asked for outright, so neither the
    // change nor the direct call may reach the store.
    table->setColumnCount(2);
    table->horizontalHeader()->moveSection(0, 1);
    table->SaveColumnLayout();
    EXPECT_EQ(prefs.Domain().SynchronizeCount(), synchronized);
}

TEST_F(TableLayoutTest, MovesAndResizesAreStoredAtOnce)
{
    Configure();
    EXPECT_TRUE(Stored().isEmpty()); // configuring does not save

    // Takes the column shown at 4, "memory", to the front; the others keep their relative order.
    table->horizontalHeader()->moveSection(4, 0);
    EXPECT_EQ(Stored().value(QStringLiteral("order")).toString(), QStringLiteral("memory\tname\tpid\tkind\tuser"));
    EXPECT_EQ(Stored().value(QStringLiteral("version")), QVariant(QStringLiteral("1")));

    // After the move "pid" is shown at 2. The requested 5000 exceeds the upper bound and is stored
    // as 4000, which keeps the record valid for the next restore.
    table->horizontalHeader()->resizeSection(table->horizontalHeader()->logicalIndex(2), 5000);
    const QStringList widths = Stored().value(QStringLiteral("widths")).toString().split(QLatin1Char(','));
    ASSERT_EQ(widths.size(), 5);
    EXPECT_EQ(widths.at(0), QStringLiteral("112"));
    EXPECT_EQ(widths.at(2), QStringLiteral("4000"));
    EXPECT_GE(widths.at(1).toInt(), 40); // the stretched column at its width now

    // Restored with that arrangement, and the former "*" column now fixed.
    const int stretched = widths.at(1).toInt();
    table = std::make_unique<SidebarTable>();
    Configure();
    EXPECT_EQ(Order(), (QStringList{"memory", "name", "pid", "kind", "user"}));
    // The new table was never given the old one's size, so this width can only come from the
    // stored record.
    EXPECT_EQ(WidthAt(1), stretched);
    EXPECT_EQ(table->horizontalHeader()->sectionResizeMode(table->horizontalHeader()->logicalIndex(1)),
              QHeaderView::Interactive);
}

// The "*" column fills what the others leave, follows the window, and is
// the user's to size like any other; once sized, it keeps that width.
TEST_F(TableLayoutTest, TheFillingColumnFollowsTheWindowUntilTheUserSizesIt)
{
    // Shown before it is configured, so that the viewport has its real width when the filling
    // column is measured.
    table->show();
    Configure();
    const int others = 84 + 126 + 130 + 112;
    // The other columns take 84 + 126 + 130 + 112 = 452, and the first gets the rest but never
    // less than 40.
    EXPECT_EQ(WidthAt(0), std::max(40, table->viewport()->width() - others));
    table->resize(1100, 300);
    EXPECT_EQ(WidthAt(0), std::max(40, table->viewport()->width() - others));
    EXPECT_TRUE(Stored().isEmpty()); // the window's size is not the user's choice

    // Another column sized: the filling column gives way.
    table->horizontalHeader()->resizeSection(1, 184);
    // "pid" grew from 84 to 184, so the filling column loses exactly those 100.
    EXPECT_EQ(WidthAt(0), std::max(40, table->viewport()->width() - others - 100));

    // Sizing the filling column itself ends the filling: 150 is stored as a plain number, and the
    // next window resize leaves it alone.
    table->horizontalHeader()->resizeSection(0, 150);
    EXPECT_EQ(WidthAt(0), 150);
    EXPECT_EQ(Stored().value(QStringLiteral("widths")).toString(), QStringLiteral("150,184,126,130,112"));
    table->resize(1300, 300);
    EXPECT_EQ(WidthAt(0), 150);
}

// A drag at a column's edge is saved once, when the mouse lets go, not at
// every step of the drag.
TEST_F(TableLayoutTest, AColumnDraggedWiderIsSavedOnceTheMouseLetsGo)
{
    table->show();
    Configure();
    QHeaderView* header = table->horizontalHeader();
    // The last pixel of column 1, where a press takes hold of the edge between two columns instead
    // of the column itself.
    const QPoint edge(header->sectionViewportPosition(1) + header->sectionSize(1) - 1, header->height() / 2);
    const int synchronized = prefs.Domain().SynchronizeCount();
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
    // The two calls stand for steps of the drag. With the button held down, neither may be stored.
    header->resizeSection(1, 150);
    header->resizeSection(1, 184);
    EXPECT_TRUE(Stored().isEmpty());
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge);
    EXPECT_EQ(Stored().value(QStringLiteral("widths")).toString().split(QLatin1Char(',')).value(1),
              QStringLiteral("184"));
    // As many synchronisations as one save makes.
    const int released = prefs.Domain().SynchronizeCount();
    // One save may synchronize more than once, so the drag is compared with an explicit save
    // instead of a fixed count.
    table->SaveColumnLayout();
    EXPECT_EQ(released - synchronized, prefs.Domain().SynchronizeCount() - released);
}

TEST_F(TableLayoutTest, SavingChecksWhatItStoredAndRefusesUnnamedColumns)
{
    // An empty table name is allowed and yields a key with nothing after the colon.
    table->ConfigureColumns(QString(), {"name", "status"}, {"Item", "Status"}, {"*", "130"});
    EXPECT_EQ(table->ColumnPreferenceKey(), QStringLiteral("TableColumnsV1:"));
    table->SaveColumnLayout();
    EXPECT_TRUE(CorePreferences::GetPrefsDictionaryValue(PreferenceKeys::TableColumns(QString())).has_value());

    // The store hands back something else, then nothing.
    prefs.Domain().SetReadFilter([](const QString&, const QString& key, const Platform::PlistValue& stored) {
        if (key != QLatin1String("TableColumnsV1:")) {
            return stored;
        }
        QMap<QString, Platform::PlistValue> other;
        other.insert(QStringLiteral("order"), Platform::PlistValue::FromString(QStringLiteral("status\tname")));
        return Platform::PlistValue::FromDictionary(other);
    });
    table->SaveColumnLayout();
    EXPECT_EQ(DebugLogging::LogLines().value(0),
              QStringLiteral("Vantrel table layout did not match the saved column arrangement."));
    prefs.Domain().SetReadFilter(
        [](const QString&, const QString&, const Platform::PlistValue&) { return Platform::PlistValue(); });
    table->SaveColumnLayout();
    // The log was not cleared in between, so finding the second message at 0 shows that the newest
    // line comes first.
    EXPECT_EQ(DebugLogging::LogLines().value(0),
              QStringLiteral("Vantrel table layout could not be read back after saving."));
    // The filter has to go before the record is read again, or the comparison below would work on
    // its empty answers.
    prefs.Domain().SetReadFilter({});

    // A column without an identifier, or two of one: nothing is written.
    const QVariant before = CorePreferences::GetPrefsDictionaryValue(PreferenceKeys::TableColumns(QString())).value();
    DebugLogging::ClearDebugLog();
    // "NAME" repeats "name" apart from letter case, which counts as the same identifier; the null
    // value further down leaves the column without one.
    table->horizontalHeaderItem(1)->setData(Qt::UserRole, QStringLiteral("NAME"));
    table->SaveColumnLayout();
    table->horizontalHeaderItem(1)->setData(Qt::UserRole, QVariant());
    table->SaveColumnLayout();
    // Both refused saves leave the earlier record whole and log nothing.
    EXPECT_EQ(QVariant(CorePreferences::GetPrefsDictionaryValue(PreferenceKeys::TableColumns(QString())).value()),
              before);
    EXPECT_TRUE(DebugLogging::LogLines().isEmpty());
}

TEST_F(TableLayoutTest, ColumnsAndCellsAreFoundByIdentifier)
{
    Configure();
    table->setRowCount(2);
    table->horizontalHeader()->moveSection(3, 0); // "user" first
    // The answer is the shown position, 0 after the move, although the logical column is still 3.
    EXPECT_EQ(table->ColumnForIdentifier(QStringLiteral("USER")), 0);
    EXPECT_EQ(table->ColumnForIdentifier(QStringLiteral("cpu")), -1);
    EXPECT_TRUE(table->ColumnIdentifierAt(-1).isEmpty());
    EXPECT_TRUE(table->ColumnIdentifierAt(5).isEmpty());

    table->SetCellTextForIdentifier(1, QStringLiteral("user"), QStringLiteral("root"));
    // CellTextAt counts shown columns while item counts logical ones, so (1, 0) and (1, 3) name
    // the same cell.
    EXPECT_EQ(table->CellTextAt(1, 0), QStringLiteral("root"));
    EXPECT_EQ(table->item(1, 3)->text(), QStringLiteral("root")); // the column itself moved, not its cells
    // A row below 0, a row past the end and an unknown identifier are all ignored: no row is added
    // and no other cell receives the text.
    table->SetCellTextForIdentifier(-1, QStringLiteral("user"), QStringLiteral("x"));
    table->SetCellTextForIdentifier(2, QStringLiteral("user"), QStringLiteral("x"));
    table->SetCellTextForIdentifier(0, QStringLiteral("cpu"), QStringLiteral("x"));
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_TRUE(table->CellTextAt(0, 0).isEmpty());

    // The empty identifier finds the first column that has none.
    table->horizontalHeaderItem(2)->setData(Qt::UserRole, 7);
    EXPECT_EQ(table->ColumnForIdentifier(QString()), table->horizontalHeader()->visualIndex(2));
}
