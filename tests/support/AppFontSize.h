#pragma once

#include <QApplication>
#include <QFont>

namespace TestSupport {

// The application's font at another size for a test: Use sets it, 0 being
// the size it had, and the font it had comes back when this goes.
class AppFontSize {
public:
    AppFontSize()
        : mSaved(QApplication::font())
    {
    }
    ~AppFontSize() { QApplication::setFont(mSaved); }
    AppFontSize(const AppFontSize&) = delete;
    AppFontSize& operator=(const AppFontSize&) = delete;

    void Use(qreal points) const
    {
        QFont font = mSaved;
        if (points > 0) {
            font.setPointSizeF(points);
        }
        QApplication::setFont(font);
    }

private:
    QFont mSaved;
};

} // namespace TestSupport
