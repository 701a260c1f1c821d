#pragma once

#include <QImage>
#include <QWidgetAction>

class ToolbarOwnerInterface;

// One item of the window's toolbar: a button, or a fixed or flexible space.
// A click on a button reports the item's identifier to its owner.
class ToolbarItem : public QWidgetAction {
    Q_OBJECT
public:
    // Identifiers of the two kinds of space; every space carries one of them.
    static const QString kSpaceIdentifier;
    static const QString kFlexibleSpaceIdentifier;

    ToolbarItem(const QString& identifier, QObject* parent);
    ~ToolbarItem() override;

    QString Identifier() const { return mIdentifier; }
    bool IsSpace() const;

    // The owner that hears the presses; none for spaces.
    ToolbarOwnerInterface* ButtonInterface = nullptr;
    // The item came from a toggle description; only these can be selected.
    bool IsToggleButton = false;
    // The template flag of the image last made from the description.
    bool IconIsTemplate = false;

    // The label in the customisation palette, kept beside the label itself.
    QString PaletteLabel;

    // A template image is drawn in the palette's text colour.
    void SetImage(const QImage& image, bool isTemplate);
    QImage Image() const { return mImage; }
    bool ImageIsTemplate() const { return mImageIsTemplate; }

    // A bordered button keeps its frame when the pointer is elsewhere.
    void SetBordered(bool bordered);
    bool Bordered() const { return mBordered; }
    // Applies the border setting to the button widgets the toolbars made.
    void ApplyBorder();

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    void Event_Action();

    QString mIdentifier;
    QImage mImage;
    bool mImageIsTemplate = false;
    bool mBordered = false;
};
