#pragma once

#include <QString>

#include <memory>

// One tray icon: the standard one, a system symbol, a short text
// (emoji, a glyph or a few letters) or a custom picture. Immutable and
// shared by reference; made without any check (TrayIconController
// validates).
class TrayIconChoice {
public:
    TrayIconChoice(const QString& id, const QString& kind, const QString& value, const QString& title,
                   const QString& keywords);

    QString ID() const { return mID; }
    QString Kind() const { return mKind; }
    QString Value() const { return mValue; }
    QString Title() const { return mTitle; }
    // Id, kind, title, value and keywords in lower case, joined by single
    // blanks.
    QString SearchText() const { return mSearch; }

private:
    const QString mID;
    const QString mKind;
    const QString mValue;
    const QString mTitle;
    const QString mSearch;
};

using TrayIconChoiceRef = std::shared_ptr<const TrayIconChoice>;
