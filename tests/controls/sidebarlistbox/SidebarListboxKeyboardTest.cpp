// Type-ahead search: letters typed in quick succession select the first row
// whose text starts with them; the time between keys comes from the tick
// clock, moved by the test.
#include "SidebarListboxFixture.h"

namespace {

using TestSupport::ListboxTest;

// Checks type-ahead search by sending letters at chosen moments and reading which row ends up
// selected. The clock is the fixture's tick count, so a key's distance from the one before is
// exactly what the test advanced. Setup fills three columns that start with different letters,
// which lets a test tell which column was searched. Most steps begin with a pause of 100 ticks,
// long enough for earlier letters to be forgotten.
class TypeAheadTest : public ListboxTest {
protected:
    void SetUp() override
    {
        ListboxTest::SetUp();
        UseClock();
        list.SearchOnKeydown = true;
        list.SetColumnCount(3);
        const QStringList names{QStringLiteral("Apple"), QStringLiteral("Berry"),  QStringLiteral("Beet"),
                                QStringLiteral("Boots"), QStringLiteral("Oolong"), QStringLiteral("Orange")};
        // The header also starts with "b" and sits at row 0, so a search that failed to skip it
        // would be noticed. The names take rows 1 to 6.
        list.AddRowSmart(QStringLiteral("Beginning"), true, QVariant(), nullptr, 0);
        for (const QString& name : names) {
            // Only the third column's texts start with "z".
            list.AddRow({name, name.toLower(), QStringLiteral("z") + name});
        }
    }

    // Types each letter after the pause (in ticks) given before it.
    void TypeAfter(const std::vector<std::pair<double, QString>>& keys)
    {
        for (const auto& [pause, letter] : keys) {
            Advance(pause);
            Type(letter);
        }
    }

    QString SelectedText() const
    {
        const qint64 row = list.SelectedRowIndex();
        return row < 0 ? QString() : list.CellTextAt(row, 0);
    }
};

TEST_F(TypeAheadTest, BurstsOfKeys)
{
    struct Case {
        const char* Name;
        std::vector<std::pair<double, QString>> Keys;
        QString Selected;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"one letter, any case, header skipped", {{100, QStringLiteral("b")}}, QStringLiteral("Berry")},
        {"two letters within a second", {{100, QStringLiteral("b")}, {30, QStringLiteral("o")}}, QStringLiteral("Boots")},
        {"a pause of a second starts afresh", {{100, QStringLiteral("b")}, {60, QStringLiteral("o")}},
         QStringLiteral("Oolong")},
        {"a quick repeat is ignored", {{100, QStringLiteral("o")}, {10, QStringLiteral("o")}},
         QStringLiteral("Oolong")},
        {"a slower repeat searches for both", {{100, QStringLiteral("b")}, {25, QStringLiteral("o")},
                                                {25, QStringLiteral("o")}}, QStringLiteral("Boots")},
        {"no match clears the selection", {{100, QStringLiteral("x")}}, QString()},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The list is shared by the cases, so each starts again from "Apple", which none of them
        // expects.
        list.SetSelectedRowIndex(1);
        // After "b", an "o" 30 ticks later searches for "bo" and finds "Boots"; 60 ticks later it
        // searches for "o" alone and finds "Oolong".
        TypeAfter(c.Keys);
        EXPECT_EQ(SelectedText(), c.Selected) << c.Name;
    }
}

TEST_F(TypeAheadTest, KeysThatNeverSearch)
{
    list.SetSelectedRowIndex(1);
    Advance(100);
    // A search for "b" would move the selection to "Berry", so staying on "Apple" shows that the
    // modifier kept the key out.
    Key(Qt::Key_B, Qt::ControlModifier, QStringLiteral("b"));
    Advance(100);
    Key(Qt::Key_B, Qt::AltModifier, QStringLiteral("b"));
    Advance(100);
    Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    Advance(100);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(SelectedText(), QStringLiteral("Apple"));

    // When a selection is required, a letter that matches nothing leaves the old row selected
    // instead of clearing it.
    list.SetRequiresSelection(true);
    Advance(100);
    Type(QStringLiteral("q"));
    EXPECT_EQ(SelectedText(), QStringLiteral("Apple"));
}

TEST_F(TypeAheadTest, SearchColumnFollowsTheSortColumn)
{
    // Column 7 does not exist, and the search falls back to the last column, where "zApple" comes
    // first.
    list.DefaultSearchColumn = 7;
    Advance(100);
    Type(QStringLiteral("z"));
    EXPECT_EQ(SelectedText(), QStringLiteral("Apple"));

    // The sorting column now takes over from the default: "o" matches "oolong" in column 1 and
    // nothing in column 2.
    list.SetSortingColumn(1);
    Advance(100);
    Type(QStringLiteral("o"));
    EXPECT_EQ(SelectedText(), QStringLiteral("Oolong"));
}

TEST_F(TypeAheadTest, HolderKeysComeFirstAndSearchCanBeOff)
{
    int holderKeys = 0;
    list.Events.KeyDown = [&](const QString& key) {
        ++holderKeys;
        // Returning true for "a" uses up the key, so "Apple" is not selected.
        return key == QStringLiteral("a");
    };
    list.SetSelectedRowIndex(2);
    Advance(100);
    Type(QStringLiteral("a"));
    EXPECT_EQ(SelectedText(), QStringLiteral("Berry"));
    EXPECT_EQ(holderKeys, 1);

    list.SearchOnKeydown = false;
    Advance(100);
    Type(QStringLiteral("o"));
    EXPECT_EQ(SelectedText(), QStringLiteral("Berry"));
    // The holder still receives keys while the search is off.
    EXPECT_EQ(holderKeys, 2);
}

} // namespace
