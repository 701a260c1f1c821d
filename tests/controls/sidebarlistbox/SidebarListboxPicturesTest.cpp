// Every background style, light and dark, drawn offscreen with a header
// row, an expanded row, a selection, check boxes, a count and the empty area
// below the rows; two sheets land in the build folder's screenshots.
#include "SidebarListboxFixture.h"

#include "controls/sidebarlistbox/SidebarListboxColors.h"

#include <QDir>
#include <QPainter>
#include <QPalette>

namespace {

using TestSupport::ListboxTest;

// Sheet sets this palette for the whole application during the dark pass; roles not named here
// keep the values of a default QPalette.
QPalette ListboxDarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2B));
    dark.setColor(QPalette::WindowText, QColor(0xE6, 0xE6, 0xE6));
    dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    dark.setColor(QPalette::AlternateBase, QColor(0x28, 0x28, 0x28));
    dark.setColor(QPalette::Text, QColor(0xE6, 0xE6, 0xE6));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xE6, 0xE6, 0xE6));
    dark.setColor(QPalette::Mid, QColor(0x40, 0x40, 0x40));
    dark.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x18));
    dark.setColor(QPalette::Highlight, QColor(0x2F, 0x65, 0xCA));
    dark.setColor(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
    // setColor without a group writes the role for all groups, so the inactive and disabled
    // colours must come after the general ones or they would be overwritten.
    dark.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0x46, 0x46, 0x46));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    return dark;
}

// Fill builds the same rows for each sheet, and Sheet draws the ten styles in a grid of five by
// two, keeping each shot in mShots. The test has to make both sheets before it looks up single
// pixels, since at() throws for a key that is not there.
class PicturesTest : public ListboxTest {
protected:
    void Fill()
    {
        // Fill runs once for each sheet on the same list, so the rows of the sheet before must go
        // first.
        list.RemoveAllRows();
        list.SetColumnCount(2);
        list.SetColumnWidthActual(0, 190);
        list.SetRowSelectionType(1);
        list.SetAllowExpandableRows(true);
        // The handler has to be in place before the group is opened, because its children are
        // added from it.
        list.Events.RowExpanded = [this](qint64) {
            const QStringList children{QStringLiteral("Editor"), QStringLiteral("Terminal")};
            for (const QString& child : children) {
                list.AddRow({child, QStringLiteral("running")});
                // The list is asked where the child went, since the level and the check box are
                // set by row index.
                const qint64 row = list.LastAddedRowIndex();
                list.SetRowLevel(row, 1);
                list.SetCellHasCheckBox(row, 0, true);
                list.SidebarListboxBase::SetCellCheckBoxValueAt(row, 0, child == QStringLiteral("Editor"));
            }
        };
        list.AddRowSmart(QStringLiteral("Applications"), true, QVariant(), nullptr, 0);
        list.AddExpandableRowSmart(QStringLiteral("Favourites"), false, QVariant(), nullptr, 0);
        list.AddRow({QStringLiteral("Processes"), QStringLiteral("214")});
        list.AddRow({QStringLiteral("Downloads folder with a long name"), QStringLiteral("folder")});
        list.AddRow({QStringLiteral("Documents"), QStringLiteral("folder")});
        // Opening the group adds two rows at once, so it comes before the count boxes and the
        // selection, which go by row index.
        list.SetRowExpandedAt(1, true);
        list.SetRowShowCount(4, true);
        list.SetRowCountBoxValue(4, 12);
        list.SetRowShowCount(1, true);
        // A count box takes a text as well as a number.
        list.SetRowCountBoxValue(1, QStringLiteral("new"));
        list.SelectionChangedPause();
        list.SetSelectedRowIndex(4);
        list.SelectionChangedResume();
        list.HasFocus = true;
    }

    QImage Sheet(bool dark)
    {
        // The palette belongs to the application, not to the list, so it is kept and put back for
        // the tests that follow.
        const QPalette kept = QApplication::palette();
        if (dark) {
            QApplication::setPalette(ListboxDarkPalette());
        }
        mAppearance->SetDark(dark);
        list.resize(300, 230);
        Fill();
        const QSize cell(300, 230);
        // Each cell has a strip of 18 above it for the caption, so the sheet is 1500 by 496.
        QImage sheet(cell.width() * 5, (cell.height() + 18) * 2, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(dark ? QColor(0x2B, 0x2B, 0x2B) : QColor(0xEE, 0xEE, 0xEE));
        QPainter painter(&sheet);
        QCoreApplication::processEvents();
        // The columns fill the rows area, as a holder lays them out.
        list.SetColumnWidthActual(1, list.viewport()->width() - 190);
        for (int style = 0; style < 10; ++style) {
            list.SetBackgroundStyle(style);
            // Style 7, for example, goes to column 2 of the second line, at 600, 248.
            const QPoint at((style % 5) * cell.width(), (style / 5) * (cell.height() + 18));
            painter.setPen(dark ? Qt::white : Qt::black);
            painter.drawText(at + QPoint(6, 13), QStringLiteral("style %1").arg(style));
            // grab() renders the viewport into a pixmap by itself, so the list need not be visible
            // on a screen.
            const QImage shot = list.viewport()->grab().toImage();
            painter.drawImage(at + QPoint(0, 18), shot);
            mShots[{dark, style}] = shot;
        }
        painter.end();
        mAppearance->SetDark(false);
        QApplication::setPalette(kept);
        return sheet;
    }

    std::map<std::pair<bool, int>, QImage> mShots;
};

TEST_F(PicturesTest, EveryStyleInBothAppearances)
{
    // The folder macro must be a string literal, as it is joined to the rest at compile time.
    const QString folder = QStringLiteral(VANTREL_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    for (const bool dark : {false, true}) {
        const QImage sheet = Sheet(dark);
        ASSERT_FALSE(sheet.isNull());
        EXPECT_TRUE(
            sheet.save(folder + (dark ? QStringLiteral("/listbox-dark.png") : QStringLiteral("/listbox-light.png"))));
    }
    // The empty area below the rows carries the style's look too.
    const auto bottom = [this](bool dark, int style) {
        const QImage& shot = mShots.at({dark, style});
        return shot.pixel(150, shot.height() - 12) & 0xFFFFFF;
    };
    // Style 4 has the same dark base in both appearances.
    EXPECT_EQ(bottom(false, 4), 0x202630u);
    EXPECT_EQ(bottom(true, 4), 0x202630u);
    EXPECT_EQ(bottom(false, 7), 0xEFEFEFu);
    EXPECT_NE(bottom(false, 3), bottom(true, 0));
}

} // namespace
