#pragma once

#include <QWidget>

// Base of the panes built as embedded containers. Checks its controls' sizes
// when it first opens and raises its own Opening, Resizing and Resized, which
// panes override instead of the Qt events.
class PaneBase : public QWidget {
    Q_OBJECT
public:
    explicit PaneBase(QWidget* parent = nullptr);

    // Starts the undo histories of the pane's text controls afresh.
    virtual void ResetUndo();

protected:
    virtual void Opening() {}
    virtual void Resizing() {}
    virtual void Resized() {}

    virtual void Event_Opening();
    virtual void Event_Resizing();
    virtual void Event_Resized();

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool mOpened = false;
};
