#include "support/TextControlFixture.h"

#include "controls/MenuPopup.h"
#include "controls/MenuPopupTesting.h"
#include "controls/text/ComboBoxUndo.h"
#include "controls/text/TextAreaUndo.h"
#include "controls/text/TextFieldUndo.h"
#include "controls/text/TextFindBar.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>

namespace {

class EditMenusTest : public TestSupport::TextControlFixture {
protected:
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

enum class Kind { Field, Area, Combo };

} // namespace

TEST_F(EditMenusTest, TheEditMenuBarItemsFollowTheFocusedControl)
{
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
        DisableAll();
        if (c.Control == Kind::Field) {
            field->setReadOnly(false);
            field->setText(c.Text);
            field->ResetHistory();
            if (c.Edited) {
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
                area->textCursor().insertText(QStringLiteral("!"));
                area->textCursor().deletePreviousChar();
            }
            QTextCursor cursor = area->textCursor();
            cursor.setPosition(c.SelectFrom);
            cursor.setPosition(c.SelectFrom + c.SelectLength, QTextCursor::KeepAnchor);
            area->setTextCursor(cursor);
            area->setReadOnly(c.ReadOnly);
            area->Event_MenuBarSelected();
        }
        QStringList expected = c.Expected;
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
    EXPECT_TRUE(field->HandleMenuCommand(QStringLiteral("EditUndo")));
    EXPECT_EQ(field->text(), QStringLiteral("one"));
    EXPECT_FALSE(field->HandleMenuCommand(QStringLiteral("EditCopy"))); // the desktop's own

    field->setSelection(0, 2);
    field->HandleMenuCommand(QStringLiteral("SpeechStartSpeaking"));
    field->setSelection(0, 0);
    field->HandleMenuCommand(QStringLiteral("SpeechStartSpeaking"));
    field->HandleMenuCommand(QStringLiteral("SpeechStopSpeaking"));
    ASSERT_EQ(spoken->Spoken().size(), 3);
    EXPECT_EQ(spoken->Spoken().at(0).Text, QStringLiteral("on"));
    EXPECT_EQ(spoken->Spoken().at(1).Text, QStringLiteral("one"));
    EXPECT_EQ(spoken->Spoken().at(2).Text, QStringLiteral(" "));
    EXPECT_TRUE(spoken->Spoken().at(2).Interrupt);

    area->SetText(QStringLiteral("alpha beta alpha"));
    area->HandleMenuCommand(QStringLiteral("EditSelectAll"));
    EXPECT_EQ(area->SelectionLength(), 16);
    area->HandleMenuCommand(QStringLiteral("EditClear"));
    EXPECT_TRUE(area->Text().isEmpty());
    EXPECT_TRUE(QApplication::clipboard()->text() != QStringLiteral("alpha beta alpha")); // Clear leaves the clipboard

    // Find, then Find Next and Previous with the bar's text, wrapping around.
    area->SetText(QStringLiteral("alpha beta ALPHA"));
    area->HandleMenuCommand(QStringLiteral("EditFind"));
    ASSERT_NE(area->FindBar(), nullptr);
    EXPECT_TRUE(area->FindBar()->isVisible());
    area->FindBar()->SetFindText(QStringLiteral("alpha"));
    area->HandleMenuCommand(QStringLiteral("FindNext"));
    EXPECT_EQ(area->SelectionStart(), 0);
    area->HandleMenuCommand(QStringLiteral("FindNext"));
    EXPECT_EQ(area->SelectionStart(), 11);
    area->HandleMenuCommand(QStringLiteral("FindNext"));
    EXPECT_EQ(area->SelectionStart(), 0);
    area->HandleMenuCommand(QStringLiteral("FindPrevious"));
    EXPECT_EQ(area->SelectionStart(), 11);

    // The combo box takes no part: its history is not the Edit menu's.
    EXPECT_EQ(combo->metaObject()->indexOfMethod("HandleMenuCommand(QString)"), -1);
    EXPECT_EQ(combo->metaObject()->indexOfMethod("Event_MenuBarSelected()"), -1);
}

TEST_F(EditMenusTest, TheEditContextMenuOffersWhatTheControlCanDo)
{
    auto* field = new TextFieldUndo(host.get());
    auto* area = new TextAreaUndo(host.get());
    auto* combo = new ComboBoxUndo(host.get());
    Open();
    QApplication::clipboard()->clear();
    const QStringList speech{"Stop Speaking"};
    struct Case {
        const char* What;
        std::function<void(QMenu*)> Build;
        QStringList Expected;
    };
    const QList<Case> cases{
        {"empty field",
         [&](QMenu* m) {
             field->clear();
             field->CreatePopup(m);
         },
         speech},
        {"field, part selected",
         [&](QMenu* m) {
             field->setText(QStringLiteral("hello"));
             field->setSelection(1, 2);
             field->CreatePopup(m);
         },
         {"Undo", "Cut", "Copy", "Delete", "Select All", "Start Speaking", "Stop Speaking"}},
        {"password field",
         [&](QMenu* m) {
             field->SetPassword(true);
             field->setSelection(1, 2);
             field->CreatePopup(m);
             field->SetPassword(false);
         },
         {"Undo", "Delete", "Select All", "Start Speaking", "Stop Speaking"}},
        {"read-only field",
         [&](QMenu* m) {
             QApplication::clipboard()->setText(QStringLiteral("clip"));
             field->setReadOnly(true);
             field->setSelection(1, 2);
             field->CreatePopup(m);
             field->setReadOnly(false);
         },
         {"Copy", "Select All", "Start Speaking", "Stop Speaking"}},
        {"area, all selected",
         [&](QMenu* m) {
             area->SetText(QStringLiteral("hello"));
             area->selectAll();
             area->CreatePopup(m);
         },
         {"Cut", "Copy", "Paste", "Delete", "Start Speaking", "Stop Speaking"}},
        {"combo box",
         [&](QMenu* m) {
             combo->setEditText(QStringLiteral("hello"));
             combo->lineEdit()->setSelection(0, 1);
             combo->PopulateBase(m);
         },
         {"Cut", "Copy", "Paste", "Delete", "Select All", "Start Speaking", "Stop Speaking"}},
    };
    for (const Case& c : cases) {
        QMenu menu;
        c.Build(&menu);
        EXPECT_EQ(EnabledEntries(&menu), c.Expected) << c.What;
    }
    // Without Undo the menu opens with its separator.
    area->DisableUndo = true;
    QMenu menu;
    area->CreatePopup(&menu);
    EXPECT_TRUE(menu.actions().first()->isSeparator());
    EXPECT_EQ(menu.actions().size(), 9);
}

TEST_F(EditMenusTest, TheComboBoxEditsItsTextDirectlyAndShowsItsMenuOnASecondaryClick)
{
    auto* combo = new ComboBoxUndo(host.get());
    Open();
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
    QApplication::sendEvent(combo->lineEdit(), &click);
    MenuPopupTesting::SetChooser({});
    EXPECT_EQ(offered, 10);
}
