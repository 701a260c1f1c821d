/*
 * Checks the log that a TrayMenu writes to the file named by VANTREL_MENU_LOG: a block for a
 * showing or a change, with a header and a line per visible row. A test sets the variable for its
 * own scope, pops the menu up, waits until Blocks finds enough blocks in the file, and compares
 * their fields with the menu's rows and geometry.
 */
#include "statusmenu/TrayMenu.h"

#include "support/EventLoop.h"
#include "support/PreferenceFixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using TestSupport::ScopedEnv;
using TestSupport::WaitUntil;

// The blocks of the log, each a list of its lines split at the tabs.
QList<QList<QStringList>> Blocks(const QString& path)
{
    QFile file(path);
    QList<QList<QStringList>> blocks;
    // A file that is not there yet gives no blocks, so WaitUntil can poll before the first one is
    // written.
    if (!file.open(QIODevice::ReadOnly)) {
        return blocks;
    }
    const QString text = QString::fromUtf8(file.readAll());
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        // The "menu" line opens a block and stays in it as entry 0, so row n is found at index n +
        // 1. Lines before the first "menu" are ignored.
        if (fields.first() == QLatin1String("menu")) {
            blocks.append(QList<QStringList>());
        }
        if (!blocks.isEmpty() && fields.first() != QLatin1String("end")) {
            blocks.last().append(fields);
        }
    }
    return blocks;
}

class MenuRowLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Six actions of different kinds, of which the last is invisible and must not be logged.
        mMenu.addAction(QStringLiteral("Open"));
        mMenu.addAction(QStringLiteral("Running Applications"))->setEnabled(false);
        mMenu.addSeparator();
        mSubmenu = mMenu.addMenu(new TrayMenu(QStringLiteral("App Actions"), &mMenu));
        mMenu.addAction(QStringLiteral("Tom && Jerry"));
        mMenu.addAction(QStringLiteral("Never shown"))->setVisible(false);
    }
    void TearDown() override { mMenu.hide(); }

    QTemporaryDir mFolder;
    // Declared after mFolder because members are initialised in that order and the path needs the
    // folder.
    QString mPath = mFolder.filePath(QStringLiteral("rows.txt"));
    TrayMenu mMenu{QStringLiteral("Top")};
    QAction* mSubmenu = nullptr;
};

TEST_F(MenuRowLogTest, AShownMenuTellsEachRowsTitleKindAndPlaceOnTheScreen)
{
    ScopedEnv log("VANTREL_MENU_LOG", mPath.toUtf8());
    mMenu.popup(QPoint(40, 30));
    ASSERT_TRUE(WaitUntil([this] { return Blocks(mPath).size() == 1; }));
    const QList<QStringList> block = Blocks(mPath).first();
    // The header and the five visible rows.
    ASSERT_EQ(block.size(), 6);
    EXPECT_EQ(block[0].mid(2, 1), QStringList{QStringLiteral("shown")});
    EXPECT_EQ(block[0].last(), QStringLiteral("Top"));
    EXPECT_EQ(block[0][3], QStringLiteral("0x") + QString::number(quint64(mMenu.winId()), 16));

    const QList<QPair<QString, QString>> expected = {{QStringLiteral("Open"), QStringLiteral("-")},
                                                     {QStringLiteral("Running Applications"),
                                                      QStringLiteral("disabled")},
                                                     {QString(), QStringLiteral("separator")},
                                                     {QStringLiteral("App Actions"), QStringLiteral("submenu")},
                                                     {QStringLiteral("Tom & Jerry"), QStringLiteral("-")}};
    int lastTop = -1;
    for (int row = 0; row < expected.size(); ++row) {
        const QStringList& fields = block[row + 1];
        // Field 1 is the row, 2 to 5 are the rectangle's left, top, width and height, 6 is the
        // kind and 7 the title. The test stops here on another size, since the indexing below
        // relies on it.
        ASSERT_EQ(fields.size(), 8) << fields.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(fields[1].toInt(), row);
        EXPECT_EQ(fields[7], expected[row].first);
        EXPECT_EQ(fields[6], expected[row].second);
        // The middle of the rectangle is on the row it names.
        const QRect place(fields[2].toInt(), fields[3].toInt(), fields[4].toInt(), fields[5].toInt());
        EXPECT_GT(place.top(), lastTop);
        lastTop = place.top();
        // The rectangle is in screen coordinates and is mapped back for the lookup. Log rows and
        // actions share their index because the invisible action comes last.
        EXPECT_EQ(mMenu.actionAt(mMenu.mapFromGlobal(place.center())), mMenu.actions().at(row));
    }
}

TEST_F(MenuRowLogTest, AChangeWhileShownAndEachNewShowingAddABlock)
{
    ScopedEnv log("VANTREL_MENU_LOG", mPath.toUtf8());
    mMenu.popup(QPoint(40, 30));
    ASSERT_TRUE(WaitUntil([this] { return Blocks(mPath).size() == 1; }));
    mMenu.addAction(QStringLiteral("Loaded"));
    mMenu.addAction(QStringLiteral("Later"));
    ASSERT_TRUE(WaitUntil([this] { return Blocks(mPath).size() >= 2; }));
    QList<QStringList> block = Blocks(mPath)[1];
    EXPECT_EQ(block[0][2], QStringLiteral("changed"));
    // Both additions share one "changed" block, which therefore already ends with the second.
    EXPECT_EQ(block.last().last(), QStringLiteral("Later"));

    mMenu.hide();
    mMenu.popup(QPoint(60, 60));
    ASSERT_TRUE(WaitUntil([this] { return Blocks(mPath).size() >= 3; }));
    block = Blocks(mPath).last();
    EXPECT_EQ(block[0][2], QStringLiteral("shown"));
    EXPECT_GT(block[0][1].toInt(), Blocks(mPath)[1][0][1].toInt());
    // The header, five first rows and two added ones.
    EXPECT_EQ(block.size(), 8);
}

TEST_F(MenuRowLogTest, NothingIsWrittenWithoutTheVariable)
{
    ScopedEnv log("VANTREL_MENU_LOG", QByteArray());
    mMenu.popup(QPoint(40, 30));
    ASSERT_TRUE(WaitUntil([this] { return mMenu.isVisible(); }));
    mMenu.addAction(QStringLiteral("Later"));
    // There is no event to wait for when nothing should happen, so the loop runs for a while to
    // give a delayed write time to appear.
    TestSupport::Spin(50);
    EXPECT_FALSE(QFile::exists(mPath));
}

} // namespace
