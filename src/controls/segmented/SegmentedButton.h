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

    void SetEnabledByTag(const QVariant& tag, bool enabled);

    void PressRemove() { emit RemovePressed(); }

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

    QHBoxLayout* mLayout = nullptr;
    QList<Segment*> mSegments;
    bool mOpened = false;
};
