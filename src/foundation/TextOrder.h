#pragma once

#include <QStringView>

// The order of two texts that ignores case, the same as QString::compare
// with Qt::CaseInsensitive but quicker where both are ASCII up to their
// first difference, as sorting a long list mostly finds.
namespace TextOrder {

// Below zero when a comes first, zero when the texts differ only in case,
// above zero when b comes first.
int CompareCaseInsensitive(QStringView a, QStringView b);

} // namespace TextOrder
