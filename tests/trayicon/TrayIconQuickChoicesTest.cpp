/*
 * Checks the fifty quick choices of the tray icon from three sides: their identity and exact text,
 * how a stored or typed sign becomes the selection, and how they look when drawn. The list from
 * QuickChoices is addressed by position, so the order of the choices is part of what is pinned
 * here. Selection tests put a raw record into the preferences with Seed and read it back through
 * SelectedKind and SelectedText, while the last test bypasses the preferences and paints contact
 * sheets for a person to look at.
 */
#include "TrayIconFixture.h"

#include <QDir>
#include <QPainter>

namespace {

using TestSupport::IconRecord;
using namespace TrayIconController;
using TrayIconQuickChoicesTest = TestSupport::TrayIconFixture;

TEST_F(TrayIconQuickChoicesTest, FiftyChoicesTheDefaultFirstVariationSelectorsKept)
{
    // Position and ID go together: place 0 holds the default, and place i holds the number i
    // padded to two digits, so place 7 is quick:07.
    const QList<TrayIconChoiceRef> choices = QuickChoices();
    ASSERT_EQ(choices.size(), 50);
    EXPECT_EQ(choices[0]->ID(), QStringLiteral("default"));
    for (int i = 1; i < 50; ++i) {
        EXPECT_EQ(choices[i]->ID(), QStringLiteral("quick:%1").arg(i, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(choices[i]->Kind(), QStringLiteral("text"));
        EXPECT_NO_THROW(ValidateChoice(choices[i].get())) << i;
    }
    // The bytes are U+2699 followed by U+FE0E, the selector that asks for the text form of the
    // gear. Comparing bytes shows a lost selector, which would be invisible in most editors.
    EXPECT_EQ(choices[24]->Value().toUtf8(), QByteArray("\xE2\x9A\x99\xEF\xB8\x8E"));
    // Seven bytes fit a four-byte scalar plus a three-byte variation selector; without the
    // selector only four would be left.
    for (const int withSelector : {25, 29, 44, 46}) {
        EXPECT_EQ(choices[withSelector]->Value().toUtf8().size(), 7) << withSelector;
    }
    // The search text joins its fields with single blanks, so the empty last field leaves the
    // blank at the end.
    EXPECT_EQ(choices[1]->SearchText(), QStringLiteral("quick:01 text menu ☰ "));
    // This compares the references, not the contents: a second call builds new choice objects, so
    // callers must not tell choices apart by pointer.
    EXPECT_NE(QuickChoices()[1], choices[1]);
}

TEST_F(TrayIconQuickChoicesTest, SymbolsAndPicturesShowNoTextAndAGearWithoutItsSelectorIsAnother)
{
    Seed(QStringLiteral("MenuBarIcon"),
         IconRecord(QStringLiteral("s"), QStringLiteral("symbol"), QStringLiteral("preferences-system")));
    EXPECT_EQ(SelectedKind(), QStringLiteral("symbol"));
    EXPECT_EQ(SelectedText(), QString());

    // The typed gear has no selector, so it must not turn into quick choice 24, whose value ends
    // in one.
    ASSERT_TRUE(SelectText(QStringLiteral("⚙")));
    EXPECT_NE(SelectedText(), QuickChoices()[24]->Value());
}

// The desktop's key words, not another system's: Ctrl and Alt. A choice
// stored by a version that offered Command and Option signs in their places
// loads as the key that took its place;
// the same sign typed as text stays what it is.
TEST_F(TrayIconQuickChoicesTest, KeySignsAreLinuxOnesAndAStoredOldSignLoadsAsItsSuccessor)
{
    const QList<TrayIconChoiceRef> choices = QuickChoices();
    for (const TrayIconChoiceRef& choice : choices) {
        EXPECT_FALSE(choice->Value().contains(QChar(0x2318)) || choice->Value().contains(QChar(0x2325)))
            << choice->ID().toStdString();
        EXPECT_FALSE(choice->Title().contains(QLatin1String("Option"))
                     || choice->Title().contains(QLatin1String("Command")))
            << choice->Title().toStdString();
    }
    EXPECT_EQ(choices[5]->Title(), QStringLiteral("Ctrl key"));
    EXPECT_EQ(choices[6]->Title(), QStringLiteral("Alt key"));

    struct Stored {
        const char* ID;
        QString Value;
        QString Loads;
    };
    // The first two rows are replaced because both ID and sign are the old ones. The third has the
    // old sign under the ID of typed text, and the fourth a quick ID with a sign that is still
    // current, so both keep their value.
    const Stored cases[] = {
        {"quick:05", QStringLiteral("\u2318"), choices[5]->Value()},
        {"quick:06", QStringLiteral("\u2325"), choices[6]->Value()},
        {"text", QStringLiteral("\u2318"), QStringLiteral("\u2318")},
        {"quick:07", QStringLiteral("\u2302"), QStringLiteral("\u2302")},
    };
    for (const Stored& stored : cases) {
        Seed(QStringLiteral("MenuBarIcon"), IconRecord(QLatin1String(stored.ID), QStringLiteral("text"), stored.Value));
        // The selection has been read by the second round, so the newly seeded record counts only
        // after a load.
        Load();
        EXPECT_EQ(SelectedKind(), QStringLiteral("text")) << stored.ID;
        EXPECT_EQ(SelectedText(), stored.Loads) << stored.ID;
    }
}

// Every quick choice as the tray shows it, at one and two pixels a point,
// on a light and on a dark panel (left and right), saved in the build
// folder. Cells are wide: a wide glyph fills the height like any other.
TEST_F(TrayIconQuickChoicesTest, PicturesOfEveryQuickChoice)
{
    const QString folder = QStringLiteral(VANTREL_BUILD_DIR "/quick-icons");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QList<TrayIconChoiceRef> choices = QuickChoices();
    constexpr int kColumns = 5;
    // The cell is in points and is multiplied by the scale, giving 112 x 28 pixels at one and 224
    // x 56 at two.
    const QSize cell(112, 28);
    for (const qreal scale : {1.0, 2.0}) {
        const QSize pixels = cell * scale;
        const int panel = kColumns * pixels.width();
        // Two panels of five columns and ten rows hold the fifty choices twice. At scale one a
        // panel is 560 pixels wide and the sheet 1120 x 280.
        QImage sheet(2 * panel, 10 * pixels.height(), QImage::Format_ARGB32);
        sheet.fill(QColor(0xee, 0xee, 0xee));
        QPainter painter(&sheet);
        painter.fillRect(QRect(panel, 0, panel, sheet.height()), QColor(0x30, 0x30, 0x30));
        for (int i = 0; i < choices.size(); ++i) {
            const TrayIconImageRef image = NativeForChoice(choices[i].get(), 18);
            ASSERT_TRUE(image) << i;
            // A picture wider than its cell would run into its neighbour on the sheet.
            EXPECT_LE(image->Points().width(), double(cell.width())) << i;
            for (const bool dark : {false, true}) {
                const QImage picture = image->Rendered(scale, dark ? Qt::white : Qt::black);
                ASSERT_FALSE(picture.isNull()) << i;
                // Choice 7 lands in column 2 of row 1: at scale one its corner is (224, 28) on the
                // light panel and (784, 28) on the dark one.
                const QPoint corner((i % kColumns) * pixels.width() + (dark ? panel : 0),
                                    (i / kColumns) * pixels.height());
                const QSize size = picture.size();
                // The picture is centred without scaling, so the sheet shows the rendered pixels
                // as they are. One of 18 x 18 pixels starts 47 to the right and 5 below the corner
                // of its cell.
                painter.drawImage(
                    QRect(corner + QPoint((pixels.width() - size.width()) / 2, (pixels.height() - size.height()) / 2),
                          size),
                    picture);
            }
        }
        painter.end();
        EXPECT_TRUE(sheet.save(folder + QStringLiteral("/quick-icons-%1x.png").arg(int(scale))));
    }
}

} // namespace
