#pragma once

#include <QString>

#include <functional>

// The events with an answer that the text controls raise to their owner
// (handlers the owner sets; none counts as "not consumed"), and the double
// press they time on the tick counter.
class TextControlEvents {
public:
    std::function<bool(const QString& key)> KeyDown;
    std::function<bool(qint64 x, qint64 y)> MouseDown;
    // When the last press came, on the tick counter.
    double LastMouseDownTicks = 0;

protected:
    enum class Press { Taken, Double, Single };

    ~TextControlEvents() = default;

    // Records a press at (x, y) and says what it is: taken by the owner's
    // MouseDown, the second of two quick presses, or a plain one.
    Press TakePress(qint64 x, qint64 y);
};
