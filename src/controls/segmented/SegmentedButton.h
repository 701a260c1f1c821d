#pragma once

#include <QImage>
#include <QList>
#include <QVariant>
#include <QWidget>

class QHBoxLayout;
class Segment;

// A row of momentary segments below a list or in a pane. Four glyphs make
// special segments with a symbol and an event of their own (add, remove,
// gear, edit); every other segment raises OtherPressed and the owner
// branches on its tag. Texts compare without regard to letter case.
class SegmentedButton : public QWidget {
    Q_OBJECT
public:
    static const QString AddGlyph;
    static const QString RemoveGlyph;
    static const QString GearGlyph;
    static const QString EditGlyph;

    explicit SegmentedButton(QWidget* parent = nullptr);

    // Appends an ordinary segment; the tag is kept as its text. A width of 0
    // sizes the segment to its contents.
    Segment* AddButton(const QString& caption, bool enabled, int width, const QImage& icon, const QString& tooltip,
                       const QVariant& tag);
    // Appends one of the four special segments. Throws
    // UnsupportedFormatException for any other glyph.
    Segment* AddSpecialButton(const QString& glyph, const QString& tooltip);
    void RemoveAllSegments();
    void ResizeSegmentsToFit();

    int SegmentCount() const { return static_cast<int>(mSegments.size()); }
    Segment* SegmentAt(int index) const;

    void SetEnabledByTitle(const QString& caption, bool enabled);
    void SetEnabledByTooltip(const QString& tooltip, bool enabled);
    void SetEnabledByTag(const QVariant& tag, bool enabled);

    // As if the segment so named had been clicked; the glyphs raise their
    // event whether or not such a segment exists. Throws
    // UnsupportedFormatException when no segment has that caption.
    void Press(const QString& name);
    void PressAdd() { emit AddPressed(); }
    void PressRemove() { emit RemovePressed(); }
    void PressGear() { emit GearPressed(); }
    void PressEdit() { emit EditPressed(); }
    // As if the segment with that tag had been clicked; a disabled one does
    // nothing. Throws RuntimeException when no segment carries the tag.
    void PressButtonWithTag(const QString& tag);

    bool GearEnabled() const { return EnabledByTooltip(QStringLiteral("Gear")); }
    void SetGearEnabled(bool value) { SetEnabledByTooltip(QStringLiteral("Gear"), value); }
    bool RemoveEnabled() const { return EnabledByTooltip(QStringLiteral("Remove")); }
    void SetRemoveEnabled(bool value) { SetEnabledByTooltip(QStringLiteral("Remove"), value); }
    bool PlusEnabled() const { return EnabledByTooltip(QStringLiteral("Add")); }
    void SetPlusEnabled(bool value) { SetEnabledByTooltip(QStringLiteral("Add"), value); }
    bool EditEnabled() const { return EnabledByTooltip(QStringLiteral("Edit")); }
    void SetEditEnabled(bool value) { SetEnabledByTooltip(QStringLiteral("Edit"), value); }

signals:
    // Once, when the row is first shown: the owner adds its segments here.
    void Opening();
    void AddPressed();
    void RemovePressed();
    void GearPressed();
    void EditPressed();
    void OtherPressed(int index, Segment* segment);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SegmentClicked(Segment* segment);
    void RaiseFor(int index, Segment* segment);
    bool EnabledByTooltip(const QString& tooltip) const;

    QHBoxLayout* mLayout = nullptr;
    QList<Segment*> mSegments;
    bool mOpened = false;
};
