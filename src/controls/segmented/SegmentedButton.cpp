/*
 * Keeps a row of tool buttons in a layout and turns a click on one into a signal chosen by its
 * tag. The layout and mSegments hold the segments in the same order, and a segment's place in
 * mSegments is the index sent with OtherPressed. Clicks and PressButtonWithTag both go through
 * RaiseFor, while Press chooses the signal from a name itself. Opening, sent on the first show
 * only, is the owner's cue to add segments.
 */
#include "controls/segmented/SegmentedButton.h"
#include "foundation/TextValues.h"

#include "controls/segmented/Segment.h"
#include "foundation/PictureDrawing.h"
#include "foundation/UnsupportedFormatException.h"

#include <QHBoxLayout>
#include <QPixmap>

const QString SegmentedButton::AddGlyph = QStringLiteral("\uFF0B");
const QString SegmentedButton::RemoveGlyph = QStringLiteral("\uFF0D");
const QString SegmentedButton::GearGlyph = QStringLiteral("\u2699\uFE0E");
const QString SegmentedButton::EditGlyph = QStringLiteral("\u270E");

namespace {

constexpr int kSpecialWidth = 30;
constexpr int kSymbolSize = 16;

// Ties a glyph to its icon name and its starting state. Glyph is a reference, which holds because
// the glyph strings are static members.
struct Special {
    const QString& Glyph;
    const char* Symbol;
    bool Enabled;
};

} // namespace

SegmentedButton::SegmentedButton(QWidget* parent)
    : QWidget(parent)
    , mLayout(new QHBoxLayout(this))
{
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(0);
    // The stretch stays last and takes the spare width, which keeps the segments together at the
    // start of the row.
    mLayout->addStretch(1);
}

void SegmentedButton::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (mOpened) {
        return;
    }
    // Set before Opening is emitted, so that a handler that hides and shows the row does not raise
    // it again.
    mOpened = true;
    QFont segmentFont = font();
    // The font is set before Opening, so that segments added by its handler inherit it and are
    // measured with it.
    segmentFont.setPixelSize(14);
    setFont(segmentFont);
    ResizeSegmentsToFit();
    emit Opening();
}

Segment* SegmentedButton::SegmentAt(int index) const
{
    return index >= 0 && index < mSegments.size() ? mSegments.at(index) : nullptr;
}

Segment* SegmentedButton::AddButton(const QString& caption, bool enabled, int width, const QImage& icon,
                                    const QString& tooltip, const QVariant& tag)
{
    auto* segment = new Segment(this);
    segment->setText(caption);
    segment->setEnabled(enabled);
    if (width > 0) {
        segment->setFixedWidth(width);
    }
    if (!icon.isNull()) {
        QPixmap pixmap = QPixmap::fromImage(icon);
        // The icon size is in points, not pixels: an image 32 pixels wide at a ratio of 2 shows 16
        // wide, sharper rather than larger.
        const QSizeF points = icon.deviceIndependentSize();
        pixmap.setDevicePixelRatio(icon.devicePixelRatio());
        segment->setIcon(QIcon(pixmap));
        segment->setIconSize(points.toSize());
    }
    segment->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    if (!tooltip.isEmpty()) {
        segment->setToolTip(tooltip);
        // A segment that shows only a symbol is named by its tip.
        if (caption.isEmpty()) {
            segment->setAccessibleName(tooltip);
        }
    }
    // Text is what RaiseFor and the tag lookups compare, so a tag of 5 is kept and found as "5".
    segment->Tag = tag.toString();
    connect(segment, &QToolButton::clicked, this, [this, segment] { SegmentClicked(segment); });
    // The count before the append is the place just ahead of the stretch: with three segments the
    // new one goes in at 3 and the stretch moves to 4.
    mLayout->insertWidget(static_cast<int>(mSegments.size()), segment);
    mSegments.append(segment);
    ResizeSegmentsToFit();
    return segment;
}

// The glyph becomes the tag, by which RaiseFor later picks the signal, and the caption stays
// empty, so the tooltip also names the segment. SetPlusEnabled, GearEnabled and their like search
// by tooltip and find the segment only if it is "Add", "Gear", "Edit" or "Remove". The edit and
// remove segments start disabled.
Segment* SegmentedButton::AddSpecialButton(const QString& glyph, const QString& tooltip)
{
    const Special specials[] = {
        {.Glyph = AddGlyph, .Symbol = "list-add", .Enabled = true},
        {.Glyph = GearGlyph, .Symbol = "emblem-system", .Enabled = true},
        {.Glyph = EditGlyph, .Symbol = "document-edit", .Enabled = false},
        {.Glyph = RemoveGlyph, .Symbol = "list-remove", .Enabled = false},
    };
    for (const Special& special : specials) {
        if (glyph == special.Glyph) {
            const QImage symbol = PictureDrawing::SystemImage(QString::fromLatin1(special.Symbol), kSymbolSize);
            return AddButton(QString(), special.Enabled, kSpecialWidth, symbol, tooltip, glyph);
        }
    }
    throw UnsupportedFormatException();
}

// The segments are deleted at once, so pointers from AddButton or SegmentAt must not be used
// afterwards.
void SegmentedButton::RemoveAllSegments()
{
    for (Segment* segment : std::as_const(mSegments)) {
        mLayout->removeWidget(segment);
        delete segment;
    }
    mSegments.clear();
}

void SegmentedButton::ResizeSegmentsToFit()
{
    for (Segment* segment : std::as_const(mSegments)) {
        segment->adjustSize();
    }
    updateGeometry();
}

// Changes every segment with this caption; if there is none, nothing happens.
void SegmentedButton::SetEnabledByTitle(const QString& caption, bool enabled)
{
    for (Segment* segment : std::as_const(mSegments)) {
        if (TextValues::SameText(segment->text(), caption)) {
            segment->setEnabled(enabled);
        }
    }
}

void SegmentedButton::SetEnabledByTooltip(const QString& tooltip, bool enabled)
{
    for (Segment* segment : std::as_const(mSegments)) {
        if (TextValues::SameText(segment->toolTip(), tooltip)) {
            segment->setEnabled(enabled);
        }
    }
}

void SegmentedButton::SetEnabledByTag(const QVariant& tag, bool enabled)
{
    const QString wanted = tag.toString();
    for (Segment* segment : std::as_const(mSegments)) {
        if (TextValues::SameText(segment->TagText(), wanted)) {
            segment->setEnabled(enabled);
        }
    }
    ResizeSegmentsToFit();
}

// The first match decides. False can mean a disabled segment or that none has this tooltip.
bool SegmentedButton::EnabledByTooltip(const QString& tooltip) const
{
    for (Segment* segment : mSegments) {
        if (TextValues::SameText(segment->toolTip(), tooltip)) {
            return segment->isEnabled();
        }
    }
    return false;
}

void SegmentedButton::SegmentClicked(Segment* segment)
{
    // The index is looked up at the click, not stored with the connection, so it fits the row as
    // it is now.
    RaiseFor(static_cast<int>(mSegments.indexOf(segment)), segment);
}

// Only the tag decides: an ordinary segment whose tag is one of the glyphs raises that glyph's
// signal and not OtherPressed.
void SegmentedButton::RaiseFor(int index, Segment* segment)
{
    const QString tag = segment->TagText();
    if (TextValues::SameText(tag, AddGlyph)) {
        emit AddPressed();
    } else if (TextValues::SameText(tag, RemoveGlyph)) {
        emit RemovePressed();
    } else if (TextValues::SameText(tag, GearGlyph)) {
        emit GearPressed();
    } else if (TextValues::SameText(tag, EditGlyph)) {
        emit EditPressed();
    } else {
        emit OtherPressed(index, segment);
    }
}

void SegmentedButton::Press(const QString& name)
{
    if (TextValues::SameText(name, AddGlyph)) {
        emit AddPressed();
    } else if (TextValues::SameText(name, EditGlyph)) {
        emit EditPressed();
    } else if (TextValues::SameText(name, RemoveGlyph)) {
        emit RemovePressed();
    } else if (TextValues::SameText(name, GearGlyph)) {
        emit GearPressed();
    } else {
        // Other names are matched against captions, not tags. The first match is raised even if it
        // is disabled, unlike in PressButtonWithTag.
        for (int index = 0; index < mSegments.size(); ++index) {
            if (TextValues::SameText(mSegments.at(index)->text(), name)) {
                emit OtherPressed(index, mSegments.at(index));
                return;
            }
        }
        throw UnsupportedFormatException();
    }
}

void SegmentedButton::PressButtonWithTag(const QString& tag)
{
    for (int index = 0; index < mSegments.size(); ++index) {
        Segment* segment = mSegments.at(index);
        if (TextValues::SameText(segment->TagText(), tag)) {
            if (segment->isEnabled()) {
                RaiseFor(index, segment);
            }
            // The first segment with the tag ends the search even when it is disabled, so a later
            // one with the same tag is not tried and nothing is thrown.
            return;
        }
    }
    throw RuntimeException(QStringLiteral("Missing Segment with Tag: ") + tag, 0);
}
