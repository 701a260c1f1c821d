#include "programwindows/processes/ProcessSortOrder.h"

#include "processes/ProcessEntry.h"
#include "programwindows/processes/ProcessRowTexts.h"

namespace {

template <class T>
int ThreeWay(T a, T b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int Sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

bool SameWord(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

ProcessSortOrder::ProcessSortOrder()
    : mIdentifier(QStringLiteral("name"))
{
    mCollator.setCaseSensitivity(Qt::CaseInsensitive);
}

void ProcessSortOrder::Set(const QString& identifier, bool descending)
{
    mIdentifier = identifier;
    mDescending = descending;
    mColumn = SameWord(identifier, QStringLiteral("pid"))      ? Column::Pid
              : SameWord(identifier, QStringLiteral("memory")) ? Column::Memory
              : SameWord(identifier, QStringLiteral("kind"))   ? Column::Kind
              : SameWord(identifier, QStringLiteral("user"))   ? Column::User
                                                               : Column::Name;
}

bool ProcessSortOrder::Restore(const std::optional<QVariantMap>& record,
                               const std::function<bool(const QString&)>& hasColumn)
{
    Set(QStringLiteral("name"), false);
    if (!record) {
        return false;
    }
    const QVariant identifier = record->value(QStringLiteral("identifier"), QString());
    const QVariant direction = record->value(QStringLiteral("direction"), QString());
    if (identifier.typeId() != QMetaType::QString || direction.typeId() != QMetaType::QString) {
        return false;
    }
    const QString column = identifier.toString();
    const QString way = direction.toString();
    const bool descending = SameWord(way, QStringLiteral("descending"));
    if (!hasColumn || !hasColumn(column) || (!descending && !SameWord(way, QStringLiteral("ascending")))) {
        return false;
    }
    Set(column, descending);
    return true;
}

void ProcessSortOrder::Press(const QString& identifier)
{
    if (SameWord(identifier, mIdentifier)) {
        mDescending = !mDescending;
    } else {
        Set(identifier, false);
    }
}

QVariantMap ProcessSortOrder::Record() const
{
    return {{QStringLiteral("identifier"), mIdentifier},
            {QStringLiteral("direction"), mDescending ? QStringLiteral("descending") : QStringLiteral("ascending")}};
}

int ProcessSortOrder::Primary(const ProcessEntry& a, const ProcessEntry& b, bool& fixed) const
{
    fixed = false;
    switch (mColumn) {
    case Column::Pid:
        return ThreeWay(a.PID, b.PID);
    case Column::Memory:
        if (a.HasMemoryFootprint != b.HasMemoryFootprint) {
            fixed = true;
            return a.HasMemoryFootprint ? -1 : 1;
        }
        return ThreeWay(a.MemoryFootprintBytes, b.MemoryFootprintBytes);
    case Column::Kind:
        return Sign(mCollator.compare(ProcessRowTexts::KindForEntry(a), ProcessRowTexts::KindForEntry(b)));
    case Column::User:
        return Sign(mCollator.compare(ProcessRowTexts::UserForEntry(a), ProcessRowTexts::UserForEntry(b)));
    case Column::Name:
        break;
    }
    return Sign(mCollator.compare(a.Name, b.Name));
}

int ProcessSortOrder::Compare(const ProcessEntry& a, const ProcessEntry& b) const
{
    bool fixed = false;
    const int primary = Primary(a, b, fixed);
    if (primary != 0) {
        return fixed || !mDescending ? primary : -primary;
    }
    if (const int byName = Sign(QString::compare(a.Name, b.Name, Qt::CaseInsensitive))) {
        return byName;
    }
    if (const int byPid = ThreeWay(a.PID, b.PID)) {
        return byPid;
    }
    if (const int byUser = ThreeWay(a.UserID, b.UserID)) {
        return byUser;
    }
    return Sign(QString::compare(a.StartToken, b.StartToken, Qt::CaseSensitive));
}
