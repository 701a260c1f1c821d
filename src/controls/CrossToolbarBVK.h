#pragma once

#include <QToolBar>

// The toolbar of a program window. Stand-in with the least behaviour the
// window framework relies on: visibility, display mode and size mode.
class CrossToolbarBVK : public QToolBar {
    Q_OBJECT
public:
    explicit CrossToolbarBVK(QWidget* parent = nullptr);

    // Whether the toolbar is shown (not hidden by the user or the program).
    bool Visible() const;
    void SetVisible(bool visible);

    bool IsCustomizable() const { return false; }
    void ShowCustomizationSheet() {}

    // 0 default, 1 icons and labels, 2 icons only, 3 labels only.
    qint64 ViewMode() const { return mViewMode; }
    void SetViewMode(qint64 mode);
    // 0 default, 1 regular, 2 small.
    qint64 ViewSize() const { return mViewSize; }
    void SetViewSize(qint64 size);

private:
    qint64 mViewMode = 0;
    qint64 mViewSize = 0;
};
