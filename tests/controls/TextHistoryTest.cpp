/*
 * Checks how a text field, a combo box and a text area record their texts and undo them, and how a
 * bare TextUndoHistory keeps the parts of a state together. Most tests parent their controls to
 * the fixture's host and then call Open, after which the recording controls hold their opening
 * text as the first state. From there the controls differ: the field records as its text changes,
 * the combo box only when a check finds a change nobody was told of, and a multi-line area leaves
 * undo to its document. Tests that type real keys use Activate in place of Open, because keys go
 * to the host's window and on to the control with focus.
 */
#include "support/TextControlFixture.h"

#include "controls/text/ComboBoxUndo.h"
#include "controls/text/TextAreaUndo.h"
#include "controls/text/TextFieldUndo.h"
#include "controls/text/TextUndoHistory.h"

#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QTest>
#include <QTextBlock>

#include "support/EventLoop.h"

#include <functional>

namespace {

// Adds real keyboard input to the fixture. Activate has to succeed before Type is called: showing
// the host creates the window handle that Type sends to, and focus needs an active window.
class TextHistoryTest : public TestSupport::TextControlFixture {
protected:
    // Shows the host and waits until it is the active window, so that keys
    // typed into it reach the focused control.
    bool Activate()
    {
        host->show();
        host->activateWindow();
        // Activation is granted by the window system some time after the request, so it is polled
        // for. The result goes back to the caller, whose ASSERT_TRUE ends the test before keys are
        // sent nowhere.
        return TestSupport::WaitUntil([this] { return host->isActiveWindow(); });
    }
    void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The key is sent to the window and not to a control, so Qt's own focus and shortcut
        // handling decides who gets it, as with a user's key.
        QTest::keyClick(host->windowHandle(), key, modifiers);
    }
};

} // namespace

TEST_F(TextHistoryTest, AFieldKeepsItsLast21TextsAndStepsBackThroughThem)
{
    auto* field = new TextFieldUndo(host.get());
    // Set before Open, so T0 is the opening text and the history begins with it, not with an empty
    // state ahead of it.
    field->setText(QStringLiteral("T0"));
    Open();
    EXPECT_EQ(field->History(), QStringList{QStringLiteral("T0")});
    for (int i = 1; i <= 25; ++i) {
        field->setText(QStringLiteral("T%1").arg(i));
    }
    // The loop brings the texts to 26, T0 to T25. With room for 21, the five oldest, T0 to T4,
    // have dropped off the front.
    ASSERT_EQ(field->History().size(), 21);
    EXPECT_EQ(field->History().first(), QStringLiteral("T5"));
    int changes = 0;
    // Connected after the texts are set, so that only the notices raised by undoing are counted.
    QObject::connect(field, &TextFieldUndo::TextChanged, [&] { ++changes; });
    // The last state is the text now shown, so 21 states give 20 steps: from T25 back to T5, with
    // one TextChanged each.
    for (int i = 0; i < 20; ++i) {
        field->UndoAction();
    }
    EXPECT_EQ(field->text(), QStringLiteral("T5"));
    EXPECT_EQ(field->cursorPosition(), 2);
    EXPECT_EQ(changes, 20);
    // A single state is left, and it is the shown text itself. Undo has to leave it there, as the
    // base for later changes.
    field->UndoAction();
    EXPECT_EQ(field->text(), QStringLiteral("T5"));
    EXPECT_EQ(field->History().size(), 1);
}

// The desktop's edit menu and Edit > Undo step back through one history.
TEST_F(TextHistoryTest, TheContextMenusUndoIsTheFieldsOwn)
{
    auto* field = new TextFieldUndo(host.get());
    Open();
    field->insert(QStringLiteral("one"));
    field->insert(QStringLiteral(" two"));
    // A snapshot, because each undo drops a state from the live list; the indexes below count back
    // from the end of this one.
    const QStringList history = field->History();
    // The checks reach back to size() - 3, which would run off a shorter list. The states expected
    // are the empty opening text, "one" and "one two".
    ASSERT_GE(history.size(), 3);
    // The desktop's items, known by their captions.
    auto item = [](QMenu* menu, const char* caption) -> QAction* {
        for (QAction* action : menu->actions()) {
            // Only the start is compared, since a caption in an edit menu may go on with a tab and
            // its shortcut.
            if (action->text().startsWith(QLatin1String(caption))) {
                return action;
            }
        }
        return nullptr;
    };
    // The caller owns the menu that is handed out, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(field->CreateDesktopContextMenu());
    QAction* undo = item(menu.get(), "&Undo");
    ASSERT_TRUE(undo);
    EXPECT_TRUE(undo->isEnabled());
    // An undo drops the state it leaves, so there is nothing a Redo could go forward to.
    EXPECT_FALSE(item(menu.get(), "&Redo"));
    EXPECT_TRUE(item(menu.get(), "&Copy"));
    undo->trigger();
    EXPECT_EQ(field->text(), history.at(history.size() - 2));
    // Called directly after the menu's item, this goes one state further back. With two separate
    // histories it would land on the same text again or on another one.
    field->UndoAction();
    EXPECT_EQ(field->text(), history.at(history.size() - 3));

    // With nothing left to undo, the menu's Undo is off.
    field->ResetHistory();
    // This deletes the first menu, so the item is looked up again in the new one and not reached
    // through the earlier pointer.
    menu.reset(field->CreateDesktopContextMenu());
    ASSERT_TRUE(item(menu.get(), "&Undo"));
    EXPECT_FALSE(item(menu.get(), "&Undo")->isEnabled());
}

TEST_F(TextHistoryTest, AFieldIgnoresCaseOnlyChangesAndTidiesOneTrailingLineEnd)
{
    auto* field = new TextFieldUndo(host.get());
    Open();
    field->setText(QStringLiteral("start"));
    field->setText(QStringLiteral("abc"));
    field->setText(QStringLiteral("ABC"));               // no new state...
    EXPECT_EQ(field->LastText(), QStringLiteral("ABC")); // ...but the last text follows
    // The states are the empty text, "start" and "abc". Had "ABC" been recorded as well, this step
    // would stop at "abc".
    field->UndoAction();
    EXPECT_EQ(field->text(), QStringLiteral("start"));

    struct Case {
        QString Typed;
        QString Shown;
    };
    // One line end at most is taken off the end, with "\r\n" counting as one. "\n\r" is no such
    // pair, so only its "\r" goes and "abc\n" stays; a line end inside the text is kept.
    for (const Case& c : {Case{"abc\r\n", "abc"}, Case{"abc\r", "abc"}, Case{"abc\n", "abc"}, Case{"abc\n\r", "abc\n"},
                          Case{"a\r\nb", "a\r\nb"}}) {
        field->setText(c.Typed);
        EXPECT_EQ(field->text(), c.Shown) << c.Typed.toStdString();
        // The two records differ on purpose: for "abc\r\n" the history holds all five characters,
        // while LastText holds the "abc" that is shown.
        EXPECT_EQ(field->History().last(), c.Typed); // recorded as it arrived
        EXPECT_EQ(field->LastText(), c.Shown);
    }
    field->setText(QStringLiteral("x\r\n"));
    // The caret stands at the end of the tidied text, at 1, not at 3 where the text that arrived
    // would end.
    EXPECT_EQ(field->cursorPosition(), 1);
}

TEST_F(TextHistoryTest, ReadOnlyFieldsAndFreshControlsDoNotUndo)
{
    auto* field = new TextFieldUndo(host.get());
    auto* combo = new ComboBoxUndo(host.get());
    Open();
    field->setText(QStringLiteral("one"));
    // Made read-only after "one" was recorded, so there is a state to go back to and the refusal
    // comes from the flag alone.
    field->setReadOnly(true);
    field->UndoAction();
    EXPECT_EQ(field->text(), QStringLiteral("one"));
    EXPECT_FALSE(field->CanUndo());
    // A newly opened combo box holds just its opening state, and undo must not remove it.
    combo->UndoAction();
    EXPECT_EQ(combo->History().size(), 1);
}

TEST_F(TextHistoryTest, AComboBoxRecordsOnlyChangesThatNoNoticeReported)
{
    auto* combo = new ComboBoxUndo(host.get());
    Open();
    int changes = 0;
    QObject::connect(combo, &ComboBoxUndo::TextChanged, [&] { ++changes; });
    // setEditText raises the change notice by itself, so this text counts as reported from here
    // on.
    combo->setEditText(QStringLiteral("typed"));
    EXPECT_EQ(changes, 1);
    // Passing the focus through the combo box makes it check its text. "typed" was already
    // reported, so the check adds no state and raises no second notice.
    Focus(combo, true);
    Focus(combo, false);
    EXPECT_EQ(combo->History(), QStringList{QString()});
    EXPECT_EQ(changes, 1);

    {
        // With its signals blocked the combo box changes unnoticed, which is what the check is
        // there to find. The scope ends before the focus moves, or the TextChanged raised by the
        // check would be blocked too.
        const QSignalBlocker quiet(combo);
        combo->setEditText(QStringLiteral("changed quietly"));
    }
    Focus(combo, true);
    Focus(combo, false);
    EXPECT_EQ(combo->History(), (QStringList{QString(), QStringLiteral("changed quietly")}));
    EXPECT_EQ(changes, 2);
    // The focus check has already dealt with this text, so a forced one finds no difference and
    // raises nothing.
    combo->ForceCheckTextChanged();
    EXPECT_EQ(changes, 2);
    // The step goes from "changed quietly" straight to the empty text; "typed" was never recorded
    // and so is passed over.
    combo->UndoAction();
    EXPECT_TRUE(combo->currentText().isEmpty());
    EXPECT_EQ(combo->History().size(), 1);

    // Tags may be strings or numbers and come back unchanged as the row's item data under the
    // default role.
    combo->AddRowWithTag(QStringLiteral("first"), QStringLiteral("tag0"));
    combo->AddRowWithTag(QStringLiteral("second"), 2);
    EXPECT_EQ(combo->itemData(0), QVariant(QStringLiteral("tag0")));
    EXPECT_EQ(combo->itemData(1), QVariant(2));
}

// The field records each change and the combo box only what a forced check
// finds; once recorded, a change follows the same rules in both.
TEST_F(TextHistoryTest, RecordedChangesIgnoreLetterCaseAndUndoLeavesTheCaretAtTheEnd)
{
    auto* field = new TextFieldUndo(host.get());
    auto* combo = new ComboBoxUndo(host.get());
    Open();
    // Puts both controls behind the same calls, so that one list of steps can run on either. Edit
    // is where text and caret are read: the field is itself a QLineEdit, the combo box lends its
    // inner one.
    struct Control {
        const char* Name;
        std::function<void(const QString&)> Change;
        std::function<void()> Reset;
        std::function<void()> Undo;
        std::function<QStringList()> History;
        QLineEdit* Edit;
    };
    const QList<Control> controls{
        {"field", [&](const QString& text) { field->setText(text); }, [&] { field->ResetHistory(); },
         [&] { field->UndoAction(); }, [&] { return field->History(); }, field},
        {"combo box",
         [&](const QString& text) {
             {
                 // The change is made quietly and then found by the forced check. Without the
                 // blocker its own notice would report it, and the combo box would record nothing.
                 const QSignalBlocker quiet(combo);
                 combo->setEditText(text);
             }
             combo->ForceCheckTextChanged();
         },
         [&] { combo->ResetHistory(); }, [&] { combo->UndoAction(); }, [&] { return combo->History(); },
         combo->lineEdit()},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.Name);
        c.Change(QStringLiteral("start"));
        // Drops whatever came before, so both controls begin with "start" as their only state.
        c.Reset();
        c.Change(QStringLiteral("one"));
        c.Change(QStringLiteral("ONE"));
        c.Change(QStringLiteral("two"));
        // "ONE" differs from "one" in letter case alone and makes no state, so the undo below goes
        // from "two" to "one" although "ONE" was on show in between.
        EXPECT_EQ(c.History(), (QStringList{"start", "one", "two"}));
        c.Undo();
        EXPECT_EQ(c.Edit->text(), QStringLiteral("one"));
        EXPECT_EQ(c.Edit->cursorPosition(), 3);
        EXPECT_EQ(c.History(), (QStringList{"start", "one"}));
        // One step is left for two calls: the first reaches "start", the second finds nothing and
        // changes nothing.
        c.Undo();
        c.Undo();
        EXPECT_EQ(c.Edit->text(), QStringLiteral("start"));
        EXPECT_EQ(c.History(), QStringList{"start"});
    }
}

TEST_F(TextHistoryTest, ReplacementsGoThroughTheSelectionAndAlwaysEnd)
{
    auto* field = new TextFieldUndo(host.get());
    auto* area = new TextAreaUndo(host.get());
    Open();
    // All chooses StyleReplaceAll; otherwise StyleReplace changes a single occurrence. The field
    // and the area must both arrive at Result.
    struct Case {
        QString Text;
        QString Find;
        QString Replacement;
        bool All;
        QString Result;
    };
    // clang-format off
    const QList<Case> cases{
        {"banana", "a", "aa", true, "baanaanaa"},
        {"banana", "B", "c", true, "canana"},
        {"banana", "an", "", true, "ba"},
        {"banana", "x", "y", true, "banana"},
        // An occurrence that equals its replacement is passed over, not the end.
        {"banAna", "a", "A", true, "bAnAnA"},
        {"AbAbA", "a", "A", true, "AbAbA"},
        {"banana", "", "y", true, "banana"},
        {"banana", "AN", "in", false, "binana"},
        {"banana", "", "y", false, "banana"},
    };
    // clang-format on
    for (const Case& c : cases) {
        field->setText(c.Text);
        area->SetText(c.Text);
        if (c.All) {
            field->StyleReplaceAll(c.Find, c.Replacement);
            area->StyleReplaceAll(c.Find, c.Replacement);
        } else {
            field->StyleReplace(c.Find, c.Replacement);
            area->StyleReplace(c.Find, c.Replacement);
        }
        EXPECT_EQ(field->text(), c.Result) << c.Find.toStdString();
        EXPECT_EQ(area->Text(), c.Result) << c.Find.toStdString();
    }
    // Each replacement is an edit of its own in the field's history.
    field->setText(QStringLiteral("banana"));
    // "banana" holds two "n", hence two more states. The sum works only while the history has
    // room; at its limit of 21 each new state would push out an old one and the size would stay
    // the same.
    const qsizetype before = field->History().size();
    field->StyleReplaceAll(QStringLiteral("n"), QStringLiteral("m"));
    EXPECT_EQ(field->text(), QStringLiteral("bamama"));
    EXPECT_EQ(field->History().size(), before + 2);
    field->setReadOnly(true);
    field->StyleReplaceAll(QStringLiteral("a"), QStringLiteral("o"));
    EXPECT_EQ(field->text(), QStringLiteral("bamama"));
}

TEST_F(TextHistoryTest, AMultiLineAreaLeavesUndoToItsDocument)
{
    auto* area = new TextAreaUndo(host.get());
    Open();
    // The area's own lists stay empty in multi-line mode, after opening and after a reset, because
    // the document keeps the steps.
    EXPECT_TRUE(area->History().isEmpty());
    area->ResetHistory();
    EXPECT_TRUE(area->History().isEmpty());
    EXPECT_TRUE(area->LastText().isEmpty());
    // Inserted through a cursor, which the document records as an undoable edit.
    area->textCursor().insertText(QStringLiteral("typed"));
    EXPECT_TRUE(area->CanUndo());
    area->UndoAction();
    EXPECT_TRUE(area->Text().isEmpty());

    // Each pass turns off undo in one way only: first by read-only, then by DisableUndo on a
    // writable area.
    for (const bool readOnly : {true, false}) {
        // The edit is made before undo is turned off, so there is a step that has to be refused.
        area->textCursor().insertText(QStringLiteral("again"));
        area->setReadOnly(readOnly);
        area->DisableUndo = !readOnly;
        EXPECT_FALSE(area->CanUndo());
        area->UndoAction();
        EXPECT_EQ(area->Text(), QStringLiteral("again"));
        area->setReadOnly(false);
        area->DisableUndo = false;
        area->SetText(QString());
    }
}

TEST_F(TextHistoryTest, ASingleLineAreaKeepsOneStateAndTidiesItsLineEnd)
{
    auto* area = new TextAreaUndo(host.get());
    area->SetMultiLine(false);
    area->setAcceptRichText(false);
    area->SetText(QStringLiteral("first"));
    Open();
    EXPECT_EQ(area->History(), QStringList{QStringLiteral("first")});
    // Without rich text the styled part is an empty string and not a missing entry, so the lists
    // keep the same length.
    EXPECT_EQ(area->StyledHistory(), QStringList{QString()});
    EXPECT_EQ(area->LastText(), QStringLiteral("first"));

    QStringList events;
    QObject::connect(area, &TextAreaUndo::Action, [&] { events << QStringLiteral("Action"); });
    QObject::connect(area, &TextAreaUndo::TextChanged, [&] { events << QStringLiteral("TextChanged"); });
    area->SetText(QStringLiteral("abc\r\n"));
    EXPECT_EQ(area->Text(), QStringLiteral("abc"));
    // One SetText raises each signal once, Action first, even though the text that arrived is not
    // the one that ends up shown.
    EXPECT_EQ(events, (QStringList{"Action", "TextChanged"}));
    EXPECT_EQ(area->SelectionStart(), 3);
    EXPECT_EQ(area->History().size(), 1); // nothing recorded
    // "first" is the only state and the change was not recorded, so undo has no step to take and
    // does not bring "first" back.
    area->UndoAction();
    EXPECT_EQ(area->Text(), QStringLiteral("abc"));
}

// A single-line area's state is its text with its styles and alignments;
// each reset starts the three afresh, together.
TEST_F(TextHistoryTest, AnAreasStateHoldsItsTextStylesAndAlignmentsTogether)
{
    auto* area = new TextAreaUndo(host.get());
    area->SetMultiLine(false);
    area->setHtml(QStringLiteral("<p align=center>mid<b>bold</b></p>"));
    Open();
    EXPECT_EQ(area->History(), QStringList{QStringLiteral("midbold")});
    ASSERT_EQ(area->StyledHistory().size(), 1);
    // Qt writes bold text as a font-weight style when it exports HTML, so this shows that the
    // formatting was kept.
    EXPECT_TRUE(area->StyledHistory().first().contains(QStringLiteral("font-weight")));
    // Alignments are stored as text codes: 1 is centred, and 2, further down, is right.
    EXPECT_EQ(area->AlignmentHistory(), QStringList{QStringLiteral("1")});

    area->setHtml(QStringLiteral("<p align=right>r</p>"));
    // A reset replaces the state instead of adding one, so each list still has one entry.
    area->ResetHistory();
    EXPECT_EQ(area->History(), QStringList{QStringLiteral("r")});
    EXPECT_EQ(area->StyledHistory().size(), 1);
    EXPECT_EQ(area->AlignmentHistory(), QStringList{QStringLiteral("2")});

    // Switched off, a reset leaves every part as it was.
    area->DisableUndo = true;
    area->SetText(QStringLiteral("other"));
    area->ResetHistory();
    EXPECT_EQ(area->History(), QStringList{QStringLiteral("r")});
    EXPECT_EQ(area->AlignmentHistory(), QStringList{QStringLiteral("2")});
}

// The parts of a state go in and out as one: an undo hands back the whole
// earlier state and drops the whole last one.
TEST(TextUndoHistoryTest, AStatesPartsAreRecordedAndDroppedTogether)
{
    // Room for two states, so that the third one offered pushes out the first.
    TextUndoHistory history(2);
    history.Reset(TextUndoHistory::State{"a", "<b>a</b>", "0"});
    history.SetLastText(QStringLiteral("a"));
    // A state is judged by its text without regard to case: "A" is refused after "a" although its
    // styles and alignments differ.
    EXPECT_FALSE(history.Offer(TextUndoHistory::State{"A", "<i>A</i>", "1"}));
    EXPECT_TRUE(history.Offer(TextUndoHistory::State{"b", "<b>b</b>", "1"}));
    history.SetLastText(QStringLiteral("b"));
    EXPECT_TRUE(history.Offer(TextUndoHistory::State{"c", "", "2"}));
    // "c" went over the limit, so "a" has left all three lists, and equal indexes still belong to
    // one state.
    EXPECT_EQ(history.Entries(), (QStringList{"b", "c"}));
    EXPECT_EQ(history.StyledEntries(), (QStringList{"<b>b</b>", ""}));
    EXPECT_EQ(history.AlignmentEntries(), (QStringList{"1", "2"}));

    TextUndoHistory::State applied;
    EXPECT_TRUE(history.Undo([&](const TextUndoHistory::State& earlier) { applied = earlier; }));
    EXPECT_EQ(applied.Text, QStringLiteral("b"));
    EXPECT_EQ(applied.Styled, QStringLiteral("<b>b</b>"));
    EXPECT_EQ(applied.Alignments, QStringLiteral("1"));
    EXPECT_EQ(history.StyledEntries(), QStringList{"<b>b</b>"});
    EXPECT_EQ(history.AlignmentEntries(), QStringList{"1"});
    // With one state left Undo returns false and must not call back; ADD_FAILURE would fail the
    // test if it did.
    EXPECT_FALSE(history.Undo([&](const TextUndoHistory::State&) { ADD_FAILURE(); }));
}

// AddText appends at the end and leaves the user's selection where it was;
// it is an edit of its own for undo, and takes the path of any change.
TEST_F(TextHistoryTest, AddTextAppendsAtTheEndAsAnEditOfItsOwn)
{
    auto* area = new TextAreaUndo(host.get());
    area->setGeometry(0, 0, 300, 100);
    auto* line = new TextAreaUndo(host.get());
    line->setGeometry(0, 120, 300, 30);
    line->SetMultiLine(false);
    ASSERT_TRUE(Activate());
    area->setFocus();
    area->SetText(QStringLiteral("hello"));
    // SetText leaves the caret at the start. This step puts it behind the "h", and the three
    // shifted ones then select "ell".
    Type(Qt::Key_Right);
    for (int i = 0; i < 3; ++i) {
        Type(Qt::Key_Right, Qt::ShiftModifier);
    }
    int changes = 0;
    QObject::connect(area, &TextAreaUndo::TextChanged, [&] { ++changes; });
    area->AddText(QStringLiteral(" world"));
    EXPECT_EQ(area->Text(), QStringLiteral("hello world"));
    EXPECT_EQ(area->SelectedText(), QStringLiteral("ell"));
    EXPECT_EQ(changes, 1);
    // Takes back the appended text alone; "hello" stays.
    Type(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(area->Text(), QStringLiteral("hello"));

    // A single-line area tidies a line end that comes with the text.
    line->SetText(QStringLiteral("abc"));
    int actions = 0;
    QObject::connect(line, &TextAreaUndo::Action, [&] { ++actions; });
    line->AddText(QStringLiteral("def\r\n"));
    EXPECT_EQ(line->Text(), QStringLiteral("abcdef"));
    // Appending and tidying together raise a single Action.
    EXPECT_EQ(actions, 1);
}

// Edits between BeginEditBatch and EndEditBatch, the user's typing among
// them, are undone as one step.
TEST_F(TextHistoryTest, AnEditBatchIsUndoneAsOneStep)
{
    auto* area = new TextAreaUndo(host.get());
    area->setGeometry(0, 0, 300, 100);
    ASSERT_TRUE(Activate());
    area->setFocus();
    // The second pass makes the same edits without a batch, to show that they are separate steps
    // when nothing joins them.
    for (const bool batch : {true, false}) {
        SCOPED_TRACE(batch);
        area->SetText(QStringLiteral("start"));
        Type(Qt::Key_End, Qt::ControlModifier);
        if (batch) {
            area->BeginEditBatch();
        }
        // Step by step: "start one", Backspace leaves "start on", and "e two" completes "start one
        // two". One undo then takes back all three edits in the batch, but only "e two" outside
        // it.
        area->AddText(QStringLiteral(" one"));
        Type(Qt::Key_Backspace);
        area->AddText(QStringLiteral("e two"));
        if (batch) {
            area->EndEditBatch();
        }
        EXPECT_EQ(area->Text(), QStringLiteral("start one two"));
        Type(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(area->Text(), batch ? QStringLiteral("start") : QStringLiteral("start on"));
    }
    // An end without a beginning changes nothing.
    area->EndEditBatch();
    // The text is still "start on" from the second pass; "!" has to be a normal step, added and
    // then undone alone.
    area->AddText(QStringLiteral("!"));
    Type(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(area->Text(), QStringLiteral("start on"));
}

TEST_F(TextHistoryTest, ParagraphAlignmentsReadAndWriteAsCodes)
{
    auto* area = new TextAreaUndo(host.get());
    area->setHtml(QStringLiteral("<p align=left>a</p><p align=right>b</p><p>c</p><p align=center>d</p>"));
    // The codes are 0 for left, 1 for centre, 2 for right and -1 for a paragraph without an
    // alignment of its own.
    EXPECT_EQ(area->ParaghraphAlignments(), (QList<qint64>{0, 2, -1, 1}));
    area->SetText(QStringLiteral("one\ntwo\nthree"));
    // Three paragraphs get two codes: 5 is not a known code and gives -1, and the third paragraph,
    // with no code, gives -1 as well.
    area->SetParaghraphAlignments({1, 5});
    EXPECT_EQ(area->ParaghraphAlignments(), (QList<qint64>{1, -1, -1}));
    // Here there is one code too many. The -2 ends as -1, and the fourth code has no paragraph and
    // is ignored.
    area->SetParaghraphAlignments({-2, 2, 0, 1});
    EXPECT_EQ(area->ParaghraphAlignments(), (QList<qint64>{-1, 2, 0}));
    // In plain text mode the list is empty, not filled with -1.
    area->setAcceptRichText(false);
    EXPECT_TRUE(area->ParaghraphAlignments().isEmpty());

    // Selections: restored without a save, the caret goes to the start.
    area->RestoreSelection();
    EXPECT_EQ(area->SelectionStart(), 0);
    EXPECT_EQ(area->SelectionLength(), 0);
    QTextCursor cursor = area->textCursor();
    // "one" and its line break fill positions 0 to 3, so "two" lies between 4 and 7.
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    area->setTextCursor(cursor);
    area->SaveSelection();
    area->selectAll();
    area->RestoreSelection();
    EXPECT_EQ(area->SelectedText(), QStringLiteral("two"));
}
