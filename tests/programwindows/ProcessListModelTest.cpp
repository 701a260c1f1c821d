/*
 * Exercises the process list's row model and the delegate that paints its rows. Most tests build
 * lists from strings, one letter per process, hand them to SetRows and then compare names, emitted
 * signals and held indexes with what the second string asks for. A model tester watches those
 * updates through Qt's message handler, so a signal out of step with the rows shows up as text in
 * a list. The last test paints one cell into an image and reads single pixels back.
 */
#include "programwindows/processes/ProcessListModel.h"
#include "foundation/DualPicture.h"
#include "processes/ProcessEntry.h"
#include "programwindows/processes/ProcessRowDelegate.h"

#include <QAbstractItemModelTester>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

// The process of that letter: pid from the letter, the memory given.
std::shared_ptr<const ProcessEntry> LetterProcess(QChar letter, quint64 memory)
{
    // User and start token are the same for each letter, so the pid alone tells the rows apart:
    // 'a' is code 97 and gets pid 197, 'b' gets 198. Calling this twice with one letter gives two
    // entries for the same process, which is how an update is imitated.
    auto entry = std::make_shared<ProcessEntry>();
    entry->PID = 100 + letter.unicode();
    entry->UserID = 1000;
    entry->StartToken = QStringLiteral("t");
    entry->Name = QString(letter);
    entry->IsReadable = true;
    entry->HasMemoryFootprint = true;
    entry->MemoryFootprintBytes = memory;
    return entry;
}

// A letter that also stands in newFigures gets 2000 bytes instead of 1000, so a second list can
// differ from the first in one figure and nothing else. With the default empty string no letter is
// found and all rows get 1000.
std::vector<ProcessListModel::Row> LetterRows(const QString& letters, const QString& newFigures = QString())
{
    std::vector<ProcessListModel::Row> rows;
    for (const QChar letter : letters) {
        rows.push_back({LetterProcess(letter, newFigures.contains(letter) ? 2000 : 1000), 0, nullptr, QString()});
    }
    return rows;
}

// What the toolkit's model tester finds wrong while it lives: it checks every
// signal and answer of the model against the rules views rely on.
class ModelRuleBreaks {
public:
    explicit ModelRuleBreaks(QAbstractItemModel* model)
    {
        // A Qt message handler is a plain function and can carry no object, so the list it writes
        // to is reached through a static pointer. That allows one ModelRuleBreaks at a time. The
        // pointer and the handler are set before the tester is made, because the tester starts
        // checking in its constructor.
        gBreaks = &mBreaks;
        mPrevious = qInstallMessageHandler(&Note);
        // In Warning mode the tester reports by log message, which Note can collect. The Fatal
        // mode would end the whole program at the first break.
        mTester.emplace(model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    ~ModelRuleBreaks()
    {
        // The tester goes first, while its messages still have somewhere to land; then the earlier
        // handler returns, and last the pointer is cleared.
        mTester.reset();
        qInstallMessageHandler(mPrevious);
        gBreaks = nullptr;
    }
    ModelRuleBreaks(const ModelRuleBreaks&) = delete;
    ModelRuleBreaks& operator=(const ModelRuleBreaks&) = delete;

    QStringList Breaks() const { return mBreaks; }

private:
    static void Note(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        // The category keeps unrelated warnings out of the list. While this handler is installed,
        // messages that fail the test are dropped, not passed on to mPrevious.
        if (gBreaks && type != QtDebugMsg && context.category && qstrcmp(context.category, "qt.modeltest") == 0) {
            gBreaks->append(message);
        }
    }

    static inline QStringList* gBreaks = nullptr;
    QStringList mBreaks;
    QtMessageHandler mPrevious = nullptr;
    // Optional, so that it can be made after the handler is installed and taken down before the
    // handler is removed.
    std::optional<QAbstractItemModelTester> mTester;
};

QString LetterNames(const ProcessListModel& list)
{
    QString names;
    for (int row = 0; row < list.rowCount(); ++row) {
        names += list.TextAt(row, ProcessListModel::kNameColumn);
    }
    return names;
}

} // namespace

// Rows come and go in one block each and a new order is one change of
// layout, never a row taken out and put back; indexes held on rows follow
// their processes; only rows whose figures changed are reported changed.
TEST(ProcessListModel, AnUpdateMovesRowsInOneLayoutChangeAndBlocksOfRows)
{
    // One removal signal needs the rows that go to lie side by side. From "abcdef" to "ace" the
    // gone b, d and f are scattered, so a layout change is expected besides the one removal; from
    // "abcd" to "ab" they already end the list and none is. Changed holds rows of the new order:
    // in "fxbyd" the new figure of d is reported at row 4.
    const struct {
        const char* What;
        const char* Before;
        const char* After;
        const char* NewFigures;
        int Inserts, Removals, Layouts;
        QList<int> Changed;
    } cases[] = {
        {"the same list", "abcd", "abcd", "", 0, 0, 0, {}},
        {"one new figure", "abcd", "abcd", "b", 0, 0, 0, {1}},
        {"a new order", "abcd", "dabc", "", 0, 0, 1, {}},
        {"a new order for a new figure", "abcd", "bcad", "a", 0, 0, 1, {2}},
        {"rows gone here and there", "abcdef", "ace", "", 0, 1, 1, {}},
        {"rows gone at the end", "abcd", "ab", "", 0, 1, 0, {}},
        {"rows new here and there", "ace", "abcde", "", 1, 0, 1, {}},
        {"rows new at the end", "ab", "abcd", "", 1, 0, 0, {}},
        {"new, gone and moved at once", "abcdef", "fxbyd", "d", 1, 1, 1, {4}},
        {"a first list", "", "abc", "", 1, 0, 0, {}},
        {"an empty list", "abc", "", "", 0, 1, 0, {}},
    };
    for (const auto& c : cases) {
        const QString before = QString::fromLatin1(c.Before);
        const QString after = QString::fromLatin1(c.After);
        ProcessListModel list;
        // Declared after the list, so it is destroyed before the model it watches, and attached
        // while the list is empty, so the first filling is checked too.
        const ModelRuleBreaks rules(&list);
        list.SetRows(LetterRows(before), {}, false);
        ASSERT_EQ(LetterNames(list), before) << c.What;
        std::map<QChar, QPersistentModelIndex> held;
        for (int row = 0; row < list.rowCount(); ++row) {
            // The indexes stand on the memory column rather than the first, so that a move that
            // loses the column is noticed below.
            held[before.at(row)] = QPersistentModelIndex(list.index(row, ProcessListModel::kMemoryColumn));
        }
        // Connected after the first filling, so the counts belong to the second SetRows alone.
        int inserts = 0, removals = 0, layouts = 0, resets = 0;
        QList<int> changed;
        QObject::connect(&list, &QAbstractItemModel::rowsInserted, [&] { ++inserts; });
        QObject::connect(&list, &QAbstractItemModel::rowsRemoved, [&] { ++removals; });
        QObject::connect(&list, &QAbstractItemModel::layoutChanged, [&] { ++layouts; });
        QObject::connect(&list, &QAbstractItemModel::modelReset, [&] { ++resets; });
        QObject::connect(&list, &QAbstractItemModel::dataChanged,
                         [&](const QModelIndex& first, const QModelIndex& last) {
                             // Ranges are spread into single rows, so it does not matter whether
                             // neighbours are reported in one signal or several. A row reported
                             // twice would appear twice and fail the comparison.
                             for (int row = first.row(); row <= last.row(); ++row) {
                                 changed << row;
                             }
                         });

        list.SetRows(LetterRows(after, QString::fromLatin1(c.NewFigures)), {}, false);

        EXPECT_EQ(LetterNames(list), after) << c.What;
        EXPECT_EQ(inserts, c.Inserts) << c.What;
        EXPECT_EQ(removals, c.Removals) << c.What;
        EXPECT_EQ(layouts, c.Layouts) << c.What;
        EXPECT_EQ(resets, 0) << c.What;
        EXPECT_EQ(changed, c.Changed) << c.What;
        for (const auto& [letter, index] : held) {
            // One comparison covers both fates: a letter that is gone gives -1 from indexOf, and a
            // persistent index whose row was removed is invalid and also has row -1.
            EXPECT_EQ(index.row(), after.indexOf(letter)) << c.What << ": the row of " << letter.toLatin1();
            if (index.isValid()) {
                EXPECT_EQ(index.column(), ProcessListModel::kMemoryColumn) << c.What;
            }
        }
        // The lookup by process must agree with the order shown, also after rows have moved, come
        // and gone.
        for (int row = 0; row < list.rowCount(); ++row) {
            EXPECT_EQ(list.RowOf(*list.EntryAt(row)), row) << c.What;
        }
        EXPECT_TRUE(rules.Breaks().isEmpty()) << c.What << ": " << rules.Breaks().join(QLatin1Char('\n')).toStdString();
    }
}

TEST(ProcessListModel, ARowIsOnePidUserAndStartToken)
{
    ProcessListModel list;
    // LetterProcess hands out a const entry, so it is copied to get one that can be altered. The
    // two copies after it differ from it in one part of the key each: the start token, then the
    // user.
    auto first = std::make_shared<ProcessEntry>(*LetterProcess(QLatin1Char('a'), 1));
    auto later = std::make_shared<ProcessEntry>(*first);
    later->StartToken = QStringLiteral("u");
    auto other = std::make_shared<ProcessEntry>(*first);
    other->UserID = 0;
    list.SetRows({{first, 0, nullptr, QString()}, {later, 0, nullptr, QString()}, {other, 0, nullptr, QString()}}, {},
                 false);
    ASSERT_EQ(list.rowCount(), 3) << "one pid, three processes";

    // A different object with another name but the same pid, user and token: it must be found at
    // row 1, which shows that neither the pointer nor the name takes part in the lookup.
    auto renamed = std::make_shared<ProcessEntry>(*later);
    renamed->Name = QStringLiteral("renamed");
    EXPECT_EQ(list.RowOf(*renamed), 1);
    EXPECT_EQ(list.RowOf(*other), 2);
    auto unknown = std::make_shared<ProcessEntry>(*first);
    unknown->StartToken = QStringLiteral("v");
    EXPECT_EQ(list.RowOf(*unknown), -1);

    // The three swap places: each row follows its own process.
    const QPersistentModelIndex laterRow(list.index(1, 0));
    // Given in one order, shown in another.
    list.SetRows({{first, 0, nullptr, QString()}, {other, 0, nullptr, QString()}, {renamed, 0, nullptr, QString()}},
                 {1, 2, 0}, false);
    // The second argument lists places in the given rows, in the order to show them: {1, 2, 0}
    // puts other at row 0, renamed at row 1 and first at row 2. The held index is therefore still
    // at row 1, now with the new name.
    EXPECT_EQ(laterRow.row(), 1);
    EXPECT_EQ(laterRow.data().toString(), QStringLiteral("renamed"));
    EXPECT_EQ(list.RowOf(*first), 2);
}

namespace {

// A blue picture in a highlighted row stands on the list's own background:
// on the highlight itself it would melt away.
TEST(ProcessRowDelegate, APictureInAHighlightedRowStandsOnTheListBackground)
{
    // Picture and highlight share this colour on purpose; only a background between them can make
    // the picture's edge visible.
    const QColor blue(0x30, 0x70, 0xD0);
    QImage picture(16, 16, QImage::Format_ARGB32_Premultiplied);
    picture.fill(blue);
    ProcessListModel list;
    auto rows = LetterRows(QStringLiteral("a"));
    rows[0].Picture = std::make_shared<DualPicture>(picture, QImage());
    list.SetRows(std::move(rows), {}, false);

    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 24);
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.showDecorationSelected = true; // as a table view has it
    option.palette.setColor(QPalette::Highlight, blue);
    option.palette.setColor(QPalette::Base, Qt::white);
    // The option is copied for each painting, so the selected state does not leak into the next
    // one. The painter is ended before the canvas is returned, since an image should not be handed
    // on while it is being painted.
    const auto paint = [&](QStyle::State extra) {
        QImage canvas(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        QStyleOptionViewItem cell(option);
        cell.state |= extra;
        ProcessRowDelegate().paint(&painter, cell, list.index(0, 0));
        painter.end();
        return canvas;
    };
    const QImage plain = paint({});
    const QImage selected = paint(QStyle::State_Selected);
    // The picture sits 4 points in and is 16 high, centred.
    EXPECT_EQ(plain.pixelColor(10, 12), blue) << "the picture is drawn as it is";
    // In a cell 24 high the 16 by 16 picture covers x 4 to 19 and y 4 to 19. Point (10, 12) lies
    // inside it, (3, 12) and (21, 12) just outside on either side, and (30, 2) well clear of it,
    // where the highlight must show.
    EXPECT_EQ(selected.pixelColor(10, 12), blue) << "the picture is drawn as it is";
    EXPECT_EQ(selected.pixelColor(30, 2), blue) << "the row is highlighted";
    EXPECT_EQ(selected.pixelColor(3, 12), QColor(Qt::white)) << "the picture has no background it reads on";
    EXPECT_EQ(selected.pixelColor(21, 12), QColor(Qt::white)) << "the picture has no background it reads on";
}

} // namespace
