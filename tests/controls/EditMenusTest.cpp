/*
 * Checks the editing menus of a text field, a text area and an editable combo box: which menu bar
 * items get enabled, what the commands change, and what the context menus list, enable and do. The
 * tests build controls inside the fixture's host, open it, then bring text, selection, history,
 * read-only mode and clipboard into a known state before asking for a menu. That order matters,
 * because the expected entries depend on the state at the moment the menu is built or the menu bar
 * event arrives. Larger tests run a table of cases over the same few controls, so a case must undo
 * whatever the one before it left behind. Static helpers flatten a built menu into string lists,
 * which are then compared whole.
 */
#include "support/MenuCommandNames.h"
#include "support/TextControlFixture.h"

#include "controls/MenuCommandTarget.h"
#include "controls/MenuPopup.h"
#include "controls/MenuPopupTesting.h"
#include "controls/text/ComboBoxUndo.h"
#include "controls/text/EditContextMenu.h"
#include "controls/text/TextAreaUndo.h"
#include "controls/text/TextFieldUndo.h"
#include "controls/text/TextFindBar.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QTest>
#include <QToolButton>

#include "support/EventLoop.h"

namespace {

// Adds menu readers to the fixture that supplies the host window and the record of spoken text.
// The readers are static and recurse into submenus, so they depend on nothing but the menu passed
// in.
class EditMenusTest : public TestSupport::TextControlFixture {
protected:
    // Shows the host and waits until it is the active window, for the mouse.
    bool Activate()
    {
        host->show();
        host->activateWindow();
        // Activation is asynchronous on most platforms, so the result is waited for and returned;
        // callers assert on it rather than click into a window that is not yet active.
        return TestSupport::WaitUntil([this] { return host->isActiveWindow(); });
    }
    // The menu as it reads: each item by caption and tag in brackets,
    // separators as "-", a submenu as its caption and ">" before its items.
    static QStringList Entries(QMenu* menu)
    {
        QStringList entries;
        const QList<QAction*> actions = menu->actions();
        for (QAction* action : actions) {
            if (action->isSeparator()) {
                entries << QStringLiteral("-");
            } else if (action->menu()) {
                // The submenu's items go into the same flat list right after its caption, with
                // nothing to mark where they end. "Speech >" is thus followed directly by "Start
                // Speaking [Start Speaking]".
                entries << action->text() + QStringLiteral(" >") << Entries(action->menu());
            } else {
                const QString tag = action->data().toString();
                // An item without data is listed by caption alone, which is how the combo box's
                // untagged menu can be told from the tagged ones.
                entries << (tag.isEmpty() ? action->text() : QStringLiteral("%1 [%2]").arg(action->text(), tag));
            }
        }
        return entries;
    }
    // The item of the menu or its submenus that stands for the action.
    static QAction* Item(QMenu* menu, const QString& action)
    {
        const QList<QAction*> actions = menu->actions();
        for (QAction* entry : actions) {
            if (entry->menu()) {
                if (QAction* inside = Item(entry->menu(), action)) {
                    return inside;
                }
            } else if (!entry->isSeparator() && EditContextMenu::ActionOf(entry) == action) {
                return entry;
            }
        }
        return nullptr;
    }
    // The enabled entries of the edit menu, by caption ("Undo" for the first).
    static QStringList EnabledEntries(QMenu* menu)
    {
        QStringList names;
        const QList<QAction*> actions = menu->actions();
        for (QAction* action : actions) {
            if (action->menu()) {
                names << EnabledEntries(action->menu());
            } else if (!action->isSeparator() && action->isEnabled()) {
                names << action->text();
            }
        }
        return names;
    }
};

// Selects which control a case sets up. Line means a text area switched to single-line mode; Line
// and Combo appear only in the context menu's enabling test, and the menu bar test treats whatever
// is not Field as its area.
enum class Kind { Field, Area, Line, Combo };

} // namespace

TEST_F(EditMenusTest, TheEditMenuBarItemsFollowTheFocusedControl)
{
    // The host is passed as parent, and a Qt parent deletes its children, so the tests keep plain
    // pointers and delete nothing.
    auto* field = new TextFieldUndo(host.get());
    auto* area = new TextAreaUndo(host.get());
    Open();
    struct Case {
        const char* What;
        Kind Control;
        QString Text;
        int SelectFrom;
        int SelectLength;
        bool Edited;
        bool ReadOnly;
        QStringList Expected;
    };
    const QString stop = QStringLiteral("SpeechStopSpeaking");
    // The usual set for a control holding text that is not fully selected. With all five
    // characters of "hello" selected, EditSelectAll drops out since it would change nothing, while
    // SpeechStopSpeaking is expected even for an empty control.
    const QStringList speakAll{"EditSelectAll", "SpeechStartSpeaking", "SpeechStopSpeaking"};
    const QList<Case> cases{
        {"empty field", Kind::Field, "", 0, 0, false, false, {stop}},
        {"field, no selection", Kind::Field, "hello", 0, 0, false, false, speakAll},
        {"field, part selected", Kind::Field, "hello", 1, 2, false, false, speakAll},
        {"field, all selected", Kind::Field, "hello", 0, 5, false, false, {"SpeechStartSpeaking", stop}},
        {"field after an edit", Kind::Field, "hello", 0, 0, true, false, QStringList{"EditUndo"} + speakAll},
        {"read-only field after an edit", Kind::Field, "hello", 0, 0, true, true, speakAll},
        {"empty area", Kind::Area, "", 0, 0, false, false, {"EditFind", "FindNext", "FindPrevious", stop}},
        {"area, part selected", Kind::Area, "hello", 1, 2, false, false,
         QStringList{"EditFind", "FindNext", "FindPrevious"} + speakAll},
        {"area after an edit", Kind::Area, "hello", 0, 0, true, false,
         QStringList{"EditFind", "EditUndo", "FindNext", "FindPrevious"} + speakAll},
        {"read-only area after an edit", Kind::Area, "hello", 0, 5, true, true, {"SpeechStartSpeaking", stop}},
    };
    for (const Case& c : cases) {
        // Starts from nothing enabled, so that the names read back below were enabled by this
        // case's event and not by an earlier one.
        DisableAll();
        if (c.Control == Kind::Field) {
            // An earlier case may have left the field read-only. The text is prepared in a
            // writable field, and the case's own mode is applied last, just before the event.
            field->setReadOnly(false);
            field->setText(c.Text);
            // The field records setText as an undoable change, so without this reset the unedited
            // cases would report EditUndo as well.
            field->ResetHistory();
            if (c.Edited) {
                // Leaves the text as it was but the history not empty: "hello" becomes "hello!"
                // and then "hello" again. Only the presence of EditUndo should differ from the
                // unedited case.
                field->insert(QStringLiteral("!"));
                field->setText(c.Text);
            }
            field->setSelection(c.SelectFrom, c.SelectLength);
            field->setReadOnly(c.ReadOnly);
            field->Event_MenuBarSelected();
        } else {
            area->setReadOnly(false);
            area->SetText(c.Text);
            if (c.Edited) {
                // textCursor() returns a copy, yet an edit through it changes the document, and
                // the area's own cursor moves past the inserted character. The second copy
                // therefore stands just after the "!" and deletes it, restoring the text with an
                // edit left to undo.
                area->textCursor().insertText(QStringLiteral("!"));
                area->textCursor().deletePreviousChar();
            }
            QTextCursor cursor = area->textCursor();
            cursor.setPosition(c.SelectFrom);
            // The first call places both anchor and position, the second moves only the position.
            // For 1 and 2 the anchor stays at 1 and the position goes to 3, selecting "el".
            cursor.setPosition(c.SelectFrom + c.SelectLength, QTextCursor::KeepAnchor);
            // The cursor changed above is a copy; the area's selection does not change until it is
            // handed back.
            area->setTextCursor(cursor);
            area->setReadOnly(c.ReadOnly);
            area->Event_MenuBarSelected();
        }
        QStringList expected = c.Expected;
        // The comparison is made in alphabetical order, while the table lists names as is
        // convenient. EditUndo put before speakAll, for instance, has to move behind
        // EditSelectAll.
        expected.sort();
        EXPECT_EQ(Enabled(), expected) << c.What;
    }
}

TEST_F(EditMenusTest, MenuBarCommandsActOnTheFocusedControlOnly)
{
    auto* field = new TextFieldUndo(host.get());
    auto* area = new TextAreaUndo(host.get());
    auto* combo = new ComboBoxUndo(host.get());
    Open();
    field->setText(QStringLiteral("one"));
    field->setText(QStringLiteral("two"));
    // The two setText calls are separate history steps, so one undo goes from "two" back to "one".
    // The result tells whether the control took the command: true here, false for EditCopy below.
    EXPECT_TRUE(field->HandleMenuCommand(MenuCommand::EditUndo));
    EXPECT_EQ(field->text(), QStringLiteral("one"));
    EXPECT_FALSE(field->HandleMenuCommand(MenuCommand::EditCopy)); // the desktop's own

    // Speaking takes the selection if there is one, "on" out of "one", and otherwise the whole
    // text. Stopping is itself an utterance, a single space that interrupts whatever is being
    // said.
    field->setSelection(0, 2);
    field->HandleMenuCommand(MenuCommand::SpeechStartSpeaking);
    field->setSelection(0, 0);
    field->HandleMenuCommand(MenuCommand::SpeechStartSpeaking);
    field->HandleMenuCommand(MenuCommand::SpeechStopSpeaking);
    // Asserted rather than expected, because the at() calls below need three entries to exist.
    ASSERT_EQ(spoken->Spoken().size(), 3);
    EXPECT_EQ(spoken->Spoken().at(0).Text, QStringLiteral("on"));
    EXPECT_EQ(spoken->Spoken().at(1).Text, QStringLiteral("one"));
    EXPECT_EQ(spoken->Spoken().at(2).Text, QStringLiteral(" "));
    EXPECT_TRUE(spoken->Spoken().at(2).Interrupt);

    area->SetText(QStringLiteral("alpha beta alpha"));
    area->HandleMenuCommand(MenuCommand::EditSelectAll);
    // The count covers the spaces too: 5 + 1 + 4 + 1 + 5 = 16.
    EXPECT_EQ(area->SelectionLength(), 16);
    area->HandleMenuCommand(MenuCommand::EditClear);
    EXPECT_TRUE(area->Text().isEmpty());
    EXPECT_TRUE(QApplication::clipboard()->text() != QStringLiteral("alpha beta alpha")); // Clear leaves the clipboard

    // Find, then Find Next and Previous with the bar's text, wrapping around.
    area->SetText(QStringLiteral("alpha beta ALPHA"));
    area->HandleMenuCommand(MenuCommand::EditFind);
    ASSERT_NE(area->FindBar(), nullptr);
    EXPECT_TRUE(area->FindBar()->isVisible());
    // The text has matches at 0 and 11, the second in capitals, so the search must ignore case.
    // Next goes 0, 11 and then wraps to 0; Previous from there wraps backwards to 11.
    area->FindBar()->SetFindText(QStringLiteral("alpha"));
    area->HandleMenuCommand(MenuCommand::FindNext);
    EXPECT_EQ(area->SelectionStart(), 0);
    area->HandleMenuCommand(MenuCommand::FindNext);
    EXPECT_EQ(area->SelectionStart(), 11);
    area->HandleMenuCommand(MenuCommand::FindNext);
    EXPECT_EQ(area->SelectionStart(), 0);
    area->HandleMenuCommand(MenuCommand::FindPrevious);
    EXPECT_EQ(area->SelectionStart(), 11);

    // The menu bar offers Cut, Paste and Delete whatever is focused; a
    // read-only area, one line or many, refuses them.
    for (const bool multiLine : {true, false}) {
        // The refusal is checked in both modes. Text and selection are set while the area is
        // writable, and read-only comes last, so that each command has a full selection it could
        // have changed.
        area->SetMultiLine(multiLine);
        area->SetText(QStringLiteral("keep this"));
        area->selectAll();
        area->setReadOnly(true);
        QApplication::clipboard()->setText(QStringLiteral("clip"));
        for (const MenuCommand command : {MenuCommand::EditCut, MenuCommand::EditPaste, MenuCommand::EditClear}) {
            // True means the command was taken, not that it did anything: the read-only area
            // claims it and leaves the text alone.
            EXPECT_TRUE(area->HandleMenuCommand(command));
            EXPECT_EQ(area->Text(), QStringLiteral("keep this")) << command << " " << multiLine;
        }
        // A refused Cut must not copy either; had it done so, the clipboard would now hold "keep
        // this".
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("clip"));
        area->setReadOnly(false);
    }
    area->SetMultiLine(true);

    // The combo box takes no part: its history is not the Edit menu's.
    EXPECT_EQ(dynamic_cast<MenuCommandTarget*>(combo), nullptr);
    // indexOfMethod also looks through the base classes, so -1 means that no class in the combo
    // box's chain declares the method to the meta-object system. Together with the failed cast,
    // this covers both the C++ interface and lookup by name.
    EXPECT_EQ(combo->metaObject()->indexOfMethod("Event_MenuBarSelected()"), -1);
}

// Every control's menu holds the same entries in the same order; the field
// and the area tag each item with its action, the combo box tags none.
// In a large font the find bar is as wide as its controls need, and its
// arrows have names a reader can say.
TEST_F(EditMenusTest, TheFindBarFitsItsControlsInALargeFont)
{
    auto* area = new TextAreaUndo(host.get());
    Open();
    area->resize(900, 300);
    QFont large = area->font();
    large.setPointSizeF(large.pointSizeF() * 2.5);
    // The font is enlarged before Find is called, so the bar is measured with the large font in
    // force. The area's width of 900 leaves it room to grow.
    area->setFont(large);
    area->HandleMenuCommand(MenuCommand::EditFind);
    TextFindBar* bar = area->FindBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_GE(bar->width(), bar->sizeHint().width()) << "the bar cuts off its own controls";
    // QRect::right() is the last column inside the rectangle, left + width - 1, so a bar ending
    // flush with a 900 wide area gives 899.
    EXPECT_LE(bar->geometry().right(), area->width()) << "the bar reaches past the area";
    QStringList names;
    for (QToolButton* arrow : bar->findChildren<QToolButton*>()) {
        // Tool buttons without an arrow are skipped. The names come in the order of the bar's
        // children, so the comparison below also fixes Previous ahead of Next.
        if (arrow->arrowType() != Qt::NoArrow) {
            names << arrow->accessibleName();
        }
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Previous"), QStringLiteral("Next")}));
}

TEST_F(EditMenusTest, TheEditContextMenuHoldsItsEntriesInOrder)
{
    auto* field = new TextFieldUndo(host.get());
    auto* area = new TextAreaUndo(host.get());
    auto* combo = new ComboBoxUndo(host.get());
    Open();
    const QStringList tagged{"Undo [Undo]",
                             "-",
                             "Cut [Cut]",
                             "Copy [Copy]",
                             "Paste [Paste]",
                             "Delete [Delete]",
                             "-",
                             "Select All [Select All]",
                             "-",
                             "Speech >",
                             "Start Speaking [Start Speaking]",
                             "Stop Speaking [Stop Speaking]"};
    QStringList untagged = tagged;
    for (QString& entry : untagged) {
        // Keeps what stands before the first " [": "Cut [Cut]" becomes "Cut", while "-" and
        // "Speech >" have no such mark and stay whole.
        entry = entry.section(QStringLiteral(" ["), 0, 0);
    }
    const struct {
        const char* What;
        // A function per control hides that the field and the area fill a menu through CreatePopup
        // and the combo box through PopulateBase.
        std::function<void(QMenu*)> Build;
        QStringList Expected;
    } cases[] = {
        {"field", [&](QMenu* m) { field->CreatePopup(m); }, tagged},
        {"area", [&](QMenu* m) { area->CreatePopup(m); }, tagged},
        {"combo box", [&](QMenu* m) { combo->PopulateBase(m); }, untagged},
    };
    for (const auto& c : cases) {
        // A new menu for each control, so the entries of one are not counted with those of the
        // next.
        QMenu menu;
        c.Build(&menu);
        EXPECT_EQ(Entries(&menu), c.Expected) << c.What;
    }
    // Without Undo the area's menu opens with its separator.
    area->DisableUndo = true;
    QMenu menu;
    area->CreatePopup(&menu);
    // mid(1) drops only the Undo entry. The separator that followed it stays and becomes the first
    // item.
    EXPECT_EQ(Entries(&menu), tagged.mid(1));
}

// The switch of the field's and the area's own menu is off: a secondary
// click shows the desktop's edit menu there, not this one.
TEST_F(EditMenusTest, ASecondaryClickOnAFieldOrAnAreaShowsTheDesktopsMenu)
{
    auto* field = new TextFieldUndo(host.get());
    // The two rectangles do not overlap: the field ends above y = 40, where the area begins. A
    // click 10 pixels into either control reaches that one.
    field->setGeometry(0, 0, 200, 23);
    auto* area = new TextAreaUndo(host.get());
    area->setGeometry(0, 40, 200, 100);
    ASSERT_TRUE(Activate());
    int ownMenus = 0;
    // Stands in for the user when the control's own menu pops up. It counts the call and returns
    // null for no choice, so the count at the end tells whether that menu was ever offered.
    MenuPopupTesting::SetChooser([&](QMenu*) {
        ++ownMenus;
        return nullptr;
    });
    // A scroll area receives its mouse input through the viewport, so that is the widget to click
    // for the text area.
    for (QWidget* control : {static_cast<QWidget*>(field), static_cast<QWidget*>(area->viewport())}) {
        // The click goes through the host's window, where Qt turns a secondary click into a
        // context menu event. Sent straight to the widget, it would deliver the mouse events
        // alone.
        QTest::mouseClick(host->windowHandle(), Qt::RightButton, {}, control->mapTo(host.get(), QPoint(10, 10)));
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(shown, nullptr);
        const QStringList entries = Entries(shown);
        EXPECT_FALSE(entries.isEmpty());
        // The Speech submenu is what sets the control's own menu apart, so its absence shows that
        // the desktop's menu came up.
        EXPECT_FALSE(entries.contains(QStringLiteral("Speech >")));
        // Closed before the next control is clicked, or activePopupWidget() could still return
        // this menu.
        shown->close();
    }
    MenuPopupTesting::SetChooser({});
    EXPECT_EQ(ownMenus, 0);
}

TEST_F(EditMenusTest, TheEditContextMenuOffersWhatTheControlCanDo)
{
    auto* field = new TextFieldUndo(host.get());
    auto* area = new TextAreaUndo(host.get());
    auto* line = new TextAreaUndo(host.get());
    line->SetMultiLine(false);
    auto* combo = new ComboBoxUndo(host.get());
    Open();
    const QStringList all{"Undo", "Cut", "Copy", "Paste", "Delete", "Select All", "Start Speaking", "Stop Speaking"};
    // All but the named entries.
    const auto except = [&](const QStringList& off) {
        // Removing names from a copy keeps the rest in menu order, as the unsorted comparison
        // needs. Leaving out Cut and Copy gives Undo, Paste, Delete and so on.
        QStringList on = all;
        for (const QString& entry : off) {
            on.removeAll(entry);
        }
        return on;
    };
    struct Case {
        const char* What;
        Kind Control;
        QString Text;
        int SelectFrom, SelectLength;
        bool Edited, ReadOnly, Password;
        QString Clipboard;
        QStringList Expected;
    };
    // clang-format off
    const QList<Case> cases{
        {"empty field", Kind::Field, "", 0, 0, false, false, false, "", {"Stop Speaking"}},
        {"fresh field, nothing selected", Kind::Field, "hello", 0, 0, false, false, false, "",
         {"Select All", "Start Speaking", "Stop Speaking"}},
        {"edited field, part selected", Kind::Field, "hello", 1, 2, true, false, false, "clip", all},
        {"field, all selected", Kind::Field, "hello", 0, 5, false, false, false, "", except({"Undo", "Paste", "Select All"})},
        {"password field", Kind::Field, "hello", 1, 2, true, false, true, "clip", except({"Cut", "Copy"})},
        {"read-only field", Kind::Field, "hello", 1, 2, true, true, false, "clip",
         {"Copy", "Select All", "Start Speaking", "Stop Speaking"}},
        {"area, typed into", Kind::Area, "hello", 1, 2, true, false, false, "clip", all},
        {"area, all selected", Kind::Area, "hello", 0, 5, false, false, false, "", except({"Undo", "Paste", "Select All"})},
        {"read-only area", Kind::Area, "hello", 1, 2, true, true, false, "clip",
         {"Copy", "Select All", "Start Speaking", "Stop Speaking"}},
        {"single-line area after its reset", Kind::Line, "hello", 1, 2, true, false, false, "clip", except({"Undo"})},
        {"combo box, part selected", Kind::Combo, "hello", 0, 1, false, false, false, "clip", except({"Undo"})},
        {"combo box after a recorded change", Kind::Combo, "hello", 0, 0, true, false, false, "",
         {"Undo", "Select All", "Start Speaking", "Stop Speaking"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Set before the menu is built, since Paste depends on it: with "clip" there, the writable
        // controls are expected to offer Paste and the read-only ones are not.
        QApplication::clipboard()->setText(c.Clipboard);
        QMenu menu;
        if (c.Control == Kind::Field) {
            field->setReadOnly(false);
            // Set for every field case, so password mode does not carry over from one to the next.
            // In that mode Cut and Copy go, while Delete and Start Speaking remain.
            field->SetPassword(c.Password);
            field->setText(c.Text);
            field->ResetHistory();
            if (c.Edited) {
                field->insert(QStringLiteral("!"));
                field->setText(c.Text);
            }
            field->setSelection(c.SelectFrom, c.SelectLength);
            field->setReadOnly(c.ReadOnly);
            field->CreatePopup(&menu);
        } else if (c.Control == Kind::Combo) {
            {
                // The combo box's signals are held back so that setting the text does not count as
                // a change by itself. The forced check then takes "before" as the known text, and
                // the reset drops any history that this made.
                const QSignalBlocker quiet(combo);
                combo->setEditText(QStringLiteral("before"));
            }
            combo->ForceCheckTextChanged();
            combo->ResetHistory();
            {
                const QSignalBlocker quiet(combo);
                combo->setEditText(c.Text);
            }
            if (c.Edited) {
                // Only now is the step from "before" to the case's text recorded, which gives Undo
                // something to return to. Without this call the text differs but Undo stays
                // disabled, as the partly selected case expects.
                combo->ForceCheckTextChanged();
            }
            combo->lineEdit()->setSelection(c.SelectFrom, c.SelectLength);
            combo->PopulateBase(&menu);
        } else {
            // Both areas go through the same steps, but the cursor edit below is expected to
            // enable Undo only in the multi-line one. After its reset the single-line area still
            // offers none.
            TextAreaUndo* target = c.Control == Kind::Line ? line : area;
            target->setReadOnly(false);
            target->SetText(c.Text);
            target->ResetHistory();
            if (c.Edited) {
                target->textCursor().insertText(QStringLiteral("!"));
                target->textCursor().deletePreviousChar();
            }
            QTextCursor cursor = target->textCursor();
            cursor.setPosition(c.SelectFrom);
            cursor.setPosition(c.SelectFrom + c.SelectLength, QTextCursor::KeepAnchor);
            target->setTextCursor(cursor);
            target->setReadOnly(c.ReadOnly);
            target->CreatePopup(&menu);
        }
        EXPECT_EQ(EnabledEntries(&menu), c.Expected) << c.What;
    }
}

// What each entry does, chosen from the menu the control built, as its own
// secondary click would hand it over with the switch on; the field and a
// single-line area test read-only and password mode again when they act.
TEST_F(EditMenusTest, EachEditMenuActionActsOnTheControl)
{
    auto* field = new TextFieldUndo(host.get());
    auto* area = new TextAreaUndo(host.get());
    auto* line = new TextAreaUndo(host.get());
    line->SetMultiLine(false);
    Open();
    // Gives the field and the two areas one set of functions, so a single table of actions can run
    // against all three.
    struct Control {
        const char* Name;
        std::function<void(QMenu*)> Build;
        std::function<void(const QString&)> Handle;
        std::function<void(const QString&, int, int)> Set;
        std::function<QString()> Text;
        // Start and length of the selection. With nothing selected, the start is the cursor
        // position and the length 0.
        std::function<QPair<int, int>()> Selection;
        std::function<void(bool)> SetReadOnly;
    };
    const auto areaControl = [](const char* name, TextAreaUndo* target) {
        // The closures take target by value because they outlive this call, whose parameters are
        // gone once it returns. The field's closures below may use references, as the field
        // variable lives to the end of the test.
        return Control{name,
                       [target](QMenu* m) { target->CreatePopup(m); },
                       [target](const QString& action) { target->HandleMenuAction(action); },
                       [target](const QString& text, int from, int length) {
                           target->SetText(text);
                           QTextCursor cursor = target->textCursor();
                           cursor.setPosition(from);
                           cursor.setPosition(from + length, QTextCursor::KeepAnchor);
                           target->setTextCursor(cursor);
                       },
                       [target] { return target->Text(); },
                       [target] {
                           return qMakePair(static_cast<int>(target->SelectionStart()),
                                            static_cast<int>(target->SelectionLength()));
                       },
                       [target](bool on) { target->setReadOnly(on); }};
    };
    const Control fieldControl{"field",
                               [&](QMenu* m) { field->CreatePopup(m); },
                               [&](const QString& action) { field->HandleMenuAction(action); },
                               [&](const QString& text, int from, int length) {
                                   field->setText(text);
                                   field->setSelection(from, length);
                               },
                               [&] { return field->text(); },
                               [&] {
                                   // QLineEdit reports a selection start of -1 when nothing is
                                   // selected, so the cursor position is used instead. After Cut
                                   // this yields 6 and 0.
                                   return qMakePair(field->hasSelectedText() ? field->selectionStart()
                                                                             : field->cursorPosition(),
                                                    field->selectionLength());
                               },
                               [&](bool on) { field->setReadOnly(on); }};
    const Control controls[] = {fieldControl, areaControl("single-line area", line),
                                areaControl("multi-line area", area)};

    // ReadOnly and Password are the setup; the fields from Text on are the state expected
    // afterwards. Every case starts from "hello world" with "world" selected and "clip" on the
    // clipboard, so Paste replaces positions 6 to 10 and leaves "hello clip" with the cursor at
    // 10.
    struct Case {
        QString Action;
        bool ReadOnly, Password;
        QString Text;
        int Start, Length;
        QString Clipboard;
        QString Spoken;
    };
    const QString same = QStringLiteral("hello world");
    // The text and selection before each action: "world" selected.
    // clang-format off
    const Case cases[] = {
        {"Cut", false, false, "hello ", 6, 0, "world", ""},
        {"Cut", true, false, same, 6, 5, "clip", ""},
        {"Copy", false, false, same, 6, 5, "world", ""},
        {"Copy", true, false, same, 6, 5, "world", ""},
        {"Paste", false, false, "hello clip", 10, 0, "clip", ""},
        {"Paste", true, false, same, 6, 5, "clip", ""},
        {"Delete", false, false, "hello ", 6, 0, "clip", ""},
        {"Delete", true, false, same, 6, 5, "clip", ""},
        {"Select All", false, false, same, 0, 11, "clip", ""},
        {"Start Speaking", false, false, same, 6, 5, "clip", "world"},
        {"Stop Speaking", false, false, same, 6, 5, "clip", " "},
        // Names that are no entry do nothing.
        {"", false, false, same, 6, 5, "clip", ""},
        {"Redo", false, false, same, 6, 5, "clip", ""},
        // A password field keeps its text to itself.
        {"Cut", false, true, same, 6, 5, "clip", ""},
        {"Copy", false, true, same, 6, 5, "clip", ""},
        {"Delete", false, true, "hello ", 6, 0, "clip", ""},
    };
    // clang-format on
    for (const Control& control : controls) {
        for (const Case& c : cases) {
            // This compares pointers, not characters. It holds because the first element of
            // controls is a copy of fieldControl and so carries the same pointer.
            if (c.Password && control.Name != fieldControl.Name) {
                continue;
            }
            SCOPED_TRACE(QStringLiteral("%1: %2%3%4")
                             .arg(QString::fromLatin1(control.Name), c.Action,
                                  c.ReadOnly ? QStringLiteral(", read-only") : QString(),
                                  c.Password ? QStringLiteral(", password") : QString())
                             .toStdString());
            control.SetReadOnly(false);
            field->SetPassword(c.Password);
            control.Set(same, 6, 5);
            control.SetReadOnly(c.ReadOnly);
            QApplication::clipboard()->setText(QStringLiteral("clip"));
            // The record of spoken text grows through the whole test, so each case looks at how
            // much was added and not at the total.
            const qsizetype spokenBefore = spoken->Spoken().size();
            QMenu menu;
            control.Build(&menu);
            const QAction* item = Item(&menu, c.Action);
            // A disabled item is handed over too, which is how the control's own test of read-only
            // and password mode gets exercised. "Redo" and the empty name match no item, so the
            // name itself is passed on and must have no effect.
            control.Handle(item ? EditContextMenu::ActionOf(item) : c.Action);
            EXPECT_EQ(control.Text(), c.Text);
            EXPECT_EQ(control.Selection(), qMakePair(c.Start, c.Length));
            EXPECT_EQ(QApplication::clipboard()->text(), c.Clipboard);
            if (c.Spoken.isEmpty()) {
                EXPECT_EQ(spoken->Spoken().size(), spokenBefore);
            } else {
                ASSERT_EQ(spoken->Spoken().size(), spokenBefore + 1);
                EXPECT_EQ(spoken->Spoken().last().Text, c.Spoken);
                EXPECT_TRUE(spoken->Spoken().last().Interrupt);
            }
        }
    }
    field->SetPassword(false);
    field->setReadOnly(false);

    // Undo steps back through the control's own history, or the document's;
    // never in a read-only control.
    field->setText(QStringLiteral("one"));
    field->setText(QStringLiteral("two"));
    // With two recorded steps, Undo must leave "two" in place while the field is read-only. The
    // same call goes back to "one" once it is writable, which shows that the refusal did not use
    // up the step.
    field->setReadOnly(true);
    field->HandleMenuAction(QStringLiteral("Undo"));
    EXPECT_EQ(field->text(), QStringLiteral("two"));
    field->setReadOnly(false);
    field->HandleMenuAction(QStringLiteral("Undo"));
    EXPECT_EQ(field->text(), QStringLiteral("one"));
    area->SetText(QStringLiteral("typed"));
    // The inserted "more " has to come out in one Undo, bringing back the text given to SetText.
    area->textCursor().insertText(QStringLiteral("more "));
    area->HandleMenuAction(QStringLiteral("Undo"));
    EXPECT_EQ(area->Text(), QStringLiteral("typed"));
    line->SetText(QStringLiteral("kept"));
    // The reset leaves nothing to go back to, so Undo has to keep the text and not empty it.
    line->ResetHistory();
    line->HandleMenuAction(QStringLiteral("Undo"));
    EXPECT_EQ(line->Text(), QStringLiteral("kept"));
}

TEST_F(EditMenusTest, TheComboBoxEditsItsTextDirectlyAndShowsItsMenuOnASecondaryClick)
{
    auto* combo = new ComboBoxUndo(host.get());
    Open();
    // Builds a fresh menu from the present state and hands over the item with this caption, as the
    // combo box's items carry no tags to search by. Only the top level is searched, so the Speech
    // items cannot be chosen this way, and an unknown caption does nothing.
    const auto choose = [&](const QString& caption) {
        QMenu menu;
        combo->PopulateBase(&menu);
        for (QAction* action : menu.actions()) {
            if (action->text() == caption) {
                combo->HandleItem(action);
            }
        }
    };
    combo->setEditText(QStringLiteral("hello world"));
    combo->lineEdit()->setSelection(6, 5);
    QApplication::clipboard()->setText(QStringLiteral("there"));
    choose(QStringLiteral("Paste"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("hello there"));
    // The pasted text stays selected here, from 6 for 5 characters, where the field and the areas
    // leave a bare cursor behind it. The Cut that follows depends on this to remove "there".
    EXPECT_EQ(combo->lineEdit()->selectionStart(), 6);
    EXPECT_EQ(combo->lineEdit()->selectionLength(), 5);
    choose(QStringLiteral("Cut"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("hello "));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("there"));
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 6);

    // A secondary click shows the menu, chosen or not.
    int offered = 0;
    MenuPopupTesting::SetChooser([&](QMenu* menu) {
        offered = static_cast<int>(menu->actions().size());
        return nullptr;
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    // sendEvent returns only after the event has been handled, so the chooser has already run when
    // it is cleared. It refers to the local count and must not stay installed beyond this test.
    QApplication::sendEvent(combo->lineEdit(), &click);
    MenuPopupTesting::SetChooser({});
    // Only the top level is counted: six plain items, three separators and the Speech submenu as
    // one.
    EXPECT_EQ(offered, 10);
}
