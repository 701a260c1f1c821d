#pragma once

#include "controls/PlainTextLabel.h"

#include <QStringList>

// A label that shows as many lines of its text as its height holds (one when
// it does not wrap), the last ending in "…" when text is left out; the whole
// text is then its tooltip, as plain text. The label's text stays whole, for
// copying and for screen readers.
class ElidingLabel : public PlainTextLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(const QString& text = QString(), QWidget* parent = nullptr);

    // The lines drawn at the label's size.
    QStringList ShownLines() const;
    // Whether text is left out at the label's size.
    bool IsElided() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Layout {
        QStringList Lines;
        bool Elided = false;
    };
    Layout LaidOut() const;
};
