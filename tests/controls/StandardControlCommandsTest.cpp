/*
 * Checks that menu commands are carried out by the control they are sent to, and only where the
 * control has a matching slot. The first test compares the answer of Run with the meta-object for
 * every pairing of control and command. The second follows real effects on a line edit and a
 * table, since a true answer alone would not prove that anything happened.
 */
#include "support/MenuCommandNames.h"

#include "controls/StandardControlCommands.h"
#include "controls/text/TextAreaUndo.h"
#include "controls/text/TextFieldUndo.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextBrowser>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// What Qt's own controls offer as slots is what they carry out: the
// controls of the toolkit and of this program, against their meta-objects.
TEST(StandardControlCommandsTest, AControlCarriesOutTheEditCommandsQtGivesItSlotsFor)
{
    // The signatures are written in the normalized form that indexOfMethod looks up; a stray space
    // would make a slot seem absent.
    const struct {
        MenuCommand Command;
        const char* Slot;
    } commands[] = {
        {MenuCommand::EditUndo, "undo()"},           {MenuCommand::EditCut, "cut()"},
        {MenuCommand::EditCopy, "copy()"},           {MenuCommand::EditPaste, "paste()"},
        {MenuCommand::EditSelectAll, "selectAll()"}, {MenuCommand::EditClear, "del()"},
        {MenuCommand::EditFind, "find()"},           {MenuCommand::HelpAbout, "about()"},
    };
    // Factories instead of finished controls give every pairing a fresh widget, so a cut or an
    // undo cannot influence the next command.
    const std::function<QWidget*()> controls[] = {
        [] { return new QLineEdit; },      [] { return new QTextEdit; },        [] { return new QTextBrowser; },
        [] { return new QPlainTextEdit; }, [] { return new QSpinBox; },         [] { return new QDateTimeEdit; },
        [] { return new QTableView; },     [] { return new QTreeView; },        [] { return new QListWidget; },
        [] { return new QComboBox; },      [] { return new QPushButton; },      [] { return new QLabel; },
        [] { return new QCheckBox; },      [] { return new QKeySequenceEdit; }, [] { return new TextFieldUndo; },
        [] { return new TextAreaUndo; },
    };
    int carried = 0;
    for (const auto& make : controls) {
        for (const auto& command : commands) {
            const std::unique_ptr<QWidget> control(make());
            // The lookup includes inherited methods, so a subclass counts with the slots of its
            // base.
            const bool hasSlot = control->metaObject()->indexOfMethod(command.Slot) >= 0;
            EXPECT_EQ(StandardControlCommands::Run(control.get(), command.Command), hasSlot)
                << control->metaObject()->className() << " " << command.Command;
            carried += hasSlot ? 1 : 0;
        }
    }
    // Without this total, the loop would also pass if no slot were found and Run refused
    // everything. The sum is 6 * 5 + 5 = 35.
    EXPECT_EQ(carried, 6 * 5 + 5) << "six text controls take five each, five lists and spin boxes one";
    // No control at all is a refusal, not an error.
    EXPECT_FALSE(StandardControlCommands::Run(nullptr, MenuCommand::EditCopy));
}

TEST(StandardControlCommandsTest, TheCommandActsOnTheControl)
{
    QLineEdit line(QStringLiteral("alpha"));
    // The steps build on each other: cut needs the selection made here, and undo needs the cut.
    ASSERT_TRUE(StandardControlCommands::Run(&line, MenuCommand::EditSelectAll));
    EXPECT_EQ(line.selectedText(), QStringLiteral("alpha"));
    ASSERT_TRUE(StandardControlCommands::Run(&line, MenuCommand::EditCut));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("alpha"));
    EXPECT_TRUE(line.text().isEmpty());
    ASSERT_TRUE(StandardControlCommands::Run(&line, MenuCommand::EditUndo));
    EXPECT_EQ(line.text(), QStringLiteral("alpha"));

    QStandardItemModel model(3, 2);
    QTableView table;
    table.setModel(&model);
    ASSERT_TRUE(StandardControlCommands::Run(&table, MenuCommand::EditSelectAll));
    // Three rows by two columns give six selected cells.
    EXPECT_EQ(table.selectionModel()->selectedIndexes().size(), 6);
}

} // namespace
