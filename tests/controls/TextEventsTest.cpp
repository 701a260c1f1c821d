#include "support/TextControlFixture.h"

#include "controls/ControlTicks.h"
#include "controls/ControlTicksTesting.h"
#include "controls/text/ComboBoxUndo.h"
#include "controls/text/TextAreaUndo.h"
#include "controls/text/TextFieldUndo.h"
#include "platform/DesktopActions.h"
#include "platform/sim/SimDesktopActions.h"
#include "support/SimServices.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include "support/EventLoop.h"

namespace {

class TextEventsTest : public TestSupport::TextControlFixture {
protected:
    void SetUp() override
    {
        TextControlFixture::SetUp();
        ControlTicksTesting::SetClock([this] { return ticks; });
    }
    void TearDown() override
    {
        ControlTicksTesting::SetClock({});
        TextControlFixture::TearDown();
    }

    static void Press(QWidget* control, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                         modifiers);
        QApplication::sendEvent(control, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                       modifiers);
        QApplication::sendEvent(control, &up);
    }

    // Shows the host and waits until it is the active window, so that keys
    // typed into it reach the focused control.
    bool Activate(QWidget* window = nullptr)
    {
        QWidget* target = window ? window : host.get();
        target->show();
        target->activateWindow();
        return TestSupport::WaitUntil([target] { return target->isActiveWindow(); });
    }
    // A key typed into the window that has the focus.
    static void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::activeWindow()->windowHandle(), key, modifiers);
    }

    double ticks = 10000;
};

} // namespace

TEST_F(TextEventsTest, DoubleClicksAreCountedOnTheTickCounter)
{
    auto* field = new TextFieldUndo(host.get());
    auto* area = new TextAreaUndo(host.get());
    Open();
    int fieldDoubles = 0;
    int areaDoubles = 0;
    QObject::connect(field, &TextFieldUndo::DoublePressed, [&] { ++fieldDoubles; });
    QObject::connect(area, &TextAreaUndo::DoubleClick, [&] { ++areaDoubles; });
    for (const double at : {0.0, 60.0, 90.0, 150.0, 211.0}) {
        ticks = 10000 + at;
        Press(field);
        Press(area->viewport());
    }
    // Second (60 later) counts; the third is not another; the fourth is; 61 later is not.
    EXPECT_EQ(fieldDoubles, 2);
    EXPECT_EQ(areaDoubles, 2);

    // A press the owner takes records the time but raises no double click.
    field->MouseDown = [](qint64, qint64) { return true; };
    ticks += 1000;
    Press(field);
    ticks += 10;
    Press(field);
    EXPECT_EQ(fieldDoubles, 2);
    EXPECT_EQ(field->LastMouseDownTicks, ticks);
}

TEST_F(TextEventsTest, LosingTheFocusCollapsesTheSelectionAndValidatesFirst)
{
    auto* field = new TextFieldUndo(host.get());
    auto* area = new TextAreaUndo(host.get());
    field->NumberField = true;
    Open();
    field->setText(QStringLiteral("12a34"));
    field->setSelection(1, 3);
    QString seen;
    int seenCursor = -1;
    QObject::connect(field, &TextFieldUndo::FocusLost, [&] {
        seen = field->text();
        seenCursor = field->cursorPosition();
    });
    Focus(field, true);
    EXPECT_TRUE(field->HasFocus);
    Focus(field, false);
    EXPECT_FALSE(field->HasFocus);
    EXPECT_EQ(seen, QStringLiteral("1234"));
    EXPECT_FALSE(field->hasSelectedText());
    EXPECT_EQ(seenCursor, 4); // the rewrite put the caret at the end

    area->SetText(QStringLiteral("keep this"));
    area->selectAll();
    area->SetKeepSelectionOnLosingFocus(true);
    Focus(area, false);
    EXPECT_EQ(area->SelectionLength(), 9);
    area->SetKeepSelectionOnLosingFocus(false);
    Focus(area, false);
    EXPECT_EQ(area->SelectionLength(), 0);
    EXPECT_EQ(area->SelectionStart(), 0);

    // A pop-up taking the keyboard for a moment is no loss of focus.
    area->selectAll();
    Focus(area, false, Qt::PopupFocusReason);
    EXPECT_EQ(area->SelectionLength(), 9);
}

TEST_F(TextEventsTest, ReturnAndKeysFollowTheModes)
{
    auto* field = new TextFieldUndo(host.get());
    auto* line = new TextAreaUndo(host.get());
    line->SetMultiLine(false);
    auto* area = new TextAreaUndo(host.get());
    Open();
    int fieldActions = 0;
    int lineActions = 0;
    int areaActions = 0;
    QObject::connect(field, &TextFieldUndo::Action, [&] { ++fieldActions; });
    QObject::connect(line, &TextAreaUndo::Action, [&] { ++lineActions; });
    QObject::connect(area, &TextAreaUndo::Action, [&] { ++areaActions; });

    KeyClick(field, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(fieldActions, 0);
    field->CaptureEnterKey = true;
    field->NumberField = true;
    KeyClick(field, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    KeyClick(field, Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
    KeyClicks(field, QStringLiteral("4x2."));
    EXPECT_EQ(fieldActions, 2);
    EXPECT_EQ(field->text(), QStringLiteral("42"));

    KeyClicks(line, QStringLiteral("ab"));
    KeyClick(line, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    KeyClick(area, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(lineActions, 1);
    EXPECT_EQ(line->Text(), QStringLiteral("ab"));
    EXPECT_EQ(areaActions, 0);
    EXPECT_EQ(area->Text(), QStringLiteral("\n"));

    // The owner sees every key first and may keep it.
    field->KeyDown = [](const QString& key) { return key == QLatin1String("9"); };
    KeyClicks(field, QStringLiteral("19"));
    EXPECT_EQ(field->text(), QStringLiteral("421"));

    // Undo from the keyboard steps back through the field's own history.
    KeyClick(field, Qt::Key_Z, Qt::ControlModifier, QString(QChar(26)));
    EXPECT_EQ(field->text(), QStringLiteral("42"));
}

TEST_F(TextEventsTest, ALinkFieldOpensItsTextOnACommandClick)
{
    auto& desktop = TestSupport::FreshSim<Platform::DesktopActions, Platform::Sim::SimDesktopActions>();
    auto* field = new TextFieldUndo(host.get());
    field->URLField = true;
    field->setText(QStringLiteral("example.org/a b"));
    QPalette designed = field->palette();
    designed.setColor(QPalette::Text, Qt::green);
    field->setPalette(designed);
    Open();
    EXPECT_TRUE(field->font().underline());
    EXPECT_EQ(field->palette().color(QPalette::Text), QColor(0, 0, 255));

    Press(field); // a plain click edits
    EXPECT_TRUE(desktop.OpenedPages().isEmpty());
    struct Case {
        QString Text;
        QString Opened;
    };
    for (const Case& c :
         {Case{"example.org", "http://example.org"}, Case{"https://example.org/x", "https://example.org/x"},
          Case{"me@example.org", "mailto:me%40example.org"}}) {
        field->setText(c.Text);
        ticks += 1000;
        Press(field, Qt::ControlModifier);
        ASSERT_FALSE(desktop.OpenedPages().isEmpty()) << c.Text.toStdString();
        EXPECT_EQ(desktop.OpenedPages().last().toString(QUrl::FullyEncoded), c.Opened);
        EXPECT_EQ(field->palette().color(QPalette::Text), QColor(0, 0, 255));
    }
}

TEST_F(TextEventsTest, FieldSettingsSurviveOpeningAndPasswordMode)
{
    auto* bordered = new TextFieldUndo(host.get());
    auto* bare = new TextFieldUndo(host.get());
    bare->setFrame(false);
    bare->FocusRing = false;
    Open();
    EXPECT_FALSE(bordered->ClipsToBounds());
    EXPECT_TRUE(bare->ClipsToBounds());

    bare->setReadOnly(true);
    bare->SetPassword(true);
    EXPECT_TRUE(bare->Password());
    EXPECT_TRUE(bare->isReadOnly());
    EXPECT_FALSE(bare->FocusRing);
}

// Bold, italic and underline go to the selected characters and nowhere else;
// with nothing selected they read false and change nothing.
TEST_F(TextEventsTest, SelectionStylesApplyToTheSelectedTextOnly)
{
    auto* area = new TextAreaUndo(host.get());
    area->setGeometry(0, 0, 300, 200);
    area->SetText(QStringLiteral("plain words here"));
    ASSERT_TRUE(Activate());
    area->setFocus();
    Type(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 6; ++i) {
        Type(Qt::Key_Right);
    }
    for (int i = 0; i < 5; ++i) {
        Type(Qt::Key_Right, Qt::ShiftModifier);
    }
    ASSERT_EQ(area->SelectedText(), QStringLiteral("words"));

    // The format of the character at a position, as the document keeps it.
    const auto formatAt = [area](int position) {
        QTextCursor at(area->document());
        at.setPosition(position + 1);
        return at.charFormat();
    };
    struct Style {
        const char* Name;
        std::function<bool()> Get;
        std::function<void(bool)> Set;
        std::function<bool(const QTextCharFormat&)> Shown;
    };
    const QList<Style> styles{
        {"bold", [area] { return area->SelBold(); }, [area](bool on) { area->SetSelBold(on); },
         [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; }},
        {"italic", [area] { return area->SelItalic(); }, [area](bool on) { area->SetSelItalic(on); },
         [](const QTextCharFormat& f) { return f.fontItalic(); }},
        {"underline", [area] { return area->SelUnderline(); }, [area](bool on) { area->SetSelUnderline(on); },
         [](const QTextCharFormat& f) { return f.fontUnderline(); }},
    };
    for (const Style& style : styles) {
        SCOPED_TRACE(style.Name);
        EXPECT_FALSE(style.Get());
        style.Set(true);
        EXPECT_TRUE(style.Get());
        for (int position = 0; position < 16; ++position) {
            EXPECT_EQ(style.Shown(formatAt(position)), position >= 6 && position < 11) << position;
        }
        EXPECT_EQ(area->SelectedText(), QStringLiteral("words"));
        style.Set(false);
        EXPECT_FALSE(style.Get());
        EXPECT_FALSE(style.Shown(formatAt(8)));
    }

    // The caret just after bold text, nothing selected.
    area->SetSelBold(true);
    Type(Qt::Key_Right);
    ASSERT_EQ(area->SelectionLength(), 0);
    const QString before = area->toHtml();
    for (const Style& style : styles) {
        SCOPED_TRACE(style.Name);
        EXPECT_FALSE(style.Get());
        style.Set(true);
        EXPECT_EQ(area->toHtml(), before);
    }
}

// An alignment goes to every paragraph the selection touches and leaves the
// rest of their formats alone; with nothing selected it reads left and
// changes nothing.
TEST_F(TextEventsTest, SelectionAlignmentAppliesToTheSelectedParagraphs)
{
    auto* area = new TextAreaUndo(host.get());
    area->setGeometry(0, 0, 300, 200);
    area->setHtml(QStringLiteral("<p style=\"margin-left:40px\">one</p><p>two</p><p>three</p>"));
    ASSERT_TRUE(Activate());
    area->setFocus();
    Type(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(area->SelAlignment(), TextAreaUndo::kAlignLeft);
    area->SetSelAlignment(TextAreaUndo::kAlignRight);
    EXPECT_EQ(area->ParaghraphAlignments(), (QList<qint64>{-1, -1, -1}));

    // From the start of "one" into "two".
    for (int i = 0; i < 5; ++i) {
        Type(Qt::Key_Right, Qt::ShiftModifier);
    }
    const struct {
        int Alignment;
        qint64 Code;
    } cases[] = {{TextAreaUndo::kAlignCenter, 1},
                 {TextAreaUndo::kAlignRight, 2},
                 {TextAreaUndo::kAlignLeft, 0},
                 {TextAreaUndo::kAlignDefault, -1}};
    for (const auto& c : cases) {
        area->SetSelAlignment(c.Alignment);
        EXPECT_EQ(area->ParaghraphAlignments(), (QList<qint64>{c.Code, c.Code, -1})) << c.Alignment;
        EXPECT_EQ(area->SelAlignment(), c.Alignment);
        EXPECT_EQ(area->document()->begin().blockFormat().leftMargin(), 40) << c.Alignment;
    }
}

// SetFocus gives the field the keyboard and applies the clipping rule, also
// in a window that is not active, where no focus event comes.
TEST_F(TextEventsTest, SetFocusGivesTheFieldTheKeyboardAndAppliesTheClippingRule)
{
    auto* other = new TextFieldUndo(host.get());
    other->setGeometry(0, 40, 100, 23);
    auto* field = new TextFieldUndo(host.get());
    field->setGeometry(0, 0, 100, 23);
    ASSERT_TRUE(Activate());
    other->setFocus();
    int received = 0;
    QObject::connect(field, &TextFieldUndo::FocusReceived, [&] { ++received; });
    // Made borderless and ringless after it opened: nothing clipped yet.
    field->setFrame(false);
    field->FocusRing = false;
    EXPECT_FALSE(field->ClipsToBounds());
    field->SetFocus();
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_TRUE(field->HasFocus);
    EXPECT_EQ(received, 1);
    EXPECT_TRUE(field->ClipsToBounds());
    Type(Qt::Key_H);
    Type(Qt::Key_I);
    EXPECT_EQ(field->text(), QStringLiteral("hi"));

    // The other window opens with its first field focused.
    auto quiet = std::make_unique<QWidget>();
    auto* first = new QLineEdit(quiet.get());
    auto* later = new TextFieldUndo(quiet.get());
    later->move(0, 40);
    ASSERT_TRUE(Activate(quiet.get()));
    ASSERT_EQ(QApplication::focusWidget(), first);
    ASSERT_TRUE(Activate());
    later->setFrame(false);
    later->FocusRing = false;
    later->SetFocus();
    EXPECT_EQ(quiet->focusWidget(), later);
    EXPECT_FALSE(later->HasFocus);
    EXPECT_TRUE(later->ClipsToBounds());
    ASSERT_TRUE(Activate(quiet.get()));
    EXPECT_TRUE(later->HasFocus);
    Type(Qt::Key_O);
    EXPECT_EQ(later->text(), QStringLiteral("o"));
}

// A control that is its window's focus widget when the window opens gets
// the focus then, and hears of it once; the window going behind another and
// coming back is no new focus, and a click on the next control takes it away.
TEST_F(TextEventsTest, AControlFocusedAsItsWindowOpensReceivesTheFocusOnce)
{
    const struct {
        const char* Name;
        std::function<QWidget*(QWidget*)> Make;
    } kinds[] = {
        {"field", [](QWidget* parent) { return new TextFieldUndo(parent); }},
        {"area", [](QWidget* parent) { return new TextAreaUndo(parent); }},
        {"combo box", [](QWidget* parent) { return new ComboBoxUndo(parent); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.Name);
        auto window = std::make_unique<QWidget>();
        window->resize(300, 200);
        QWidget* control = kind.Make(window.get());
        control->setGeometry(0, 0, 200, 60);
        auto* next = new QLineEdit(window.get());
        next->setGeometry(0, 100, 200, 23);
        control->setFocus();
        QSignalSpy received(control, SIGNAL(FocusReceived()));
        QSignalSpy lost(control, SIGNAL(FocusLost()));
        ASSERT_TRUE(Activate(window.get()));
        EXPECT_EQ(received.count(), 1);
        ASSERT_TRUE(Activate());
        ASSERT_TRUE(Activate(window.get()));
        EXPECT_EQ(received.count(), 1);
        EXPECT_EQ(lost.count(), 0);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, QPoint(20, 110));
        ASSERT_EQ(QApplication::focusWidget(), next);
        EXPECT_EQ(lost.count(), 1);
    }
}
