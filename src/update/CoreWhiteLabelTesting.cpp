#include "update/CoreWhiteLabelTesting.h"

#include "update/CoreWhiteLabelState.h"
#include "update/CoreWhiteLabelWeb.h"
#include "update/WebNotices.h"

#include <QCoreApplication>

namespace CoreWhiteLabelTesting {

void Reset()
{
    CoreWhiteLabel::SetxWebNoticeChecker(nullptr);
    CoreWhiteLabel::Detail::gLastWebNoticeCheck = QDateTime();
}

WebNotices* WebNoticeChecker()
{
    // SetxWebNoticeChecker gives the checker to the application object.
    return QCoreApplication::instance()->findChild<WebNotices*>(QString(), Qt::FindDirectChildrenOnly);
}

QDateTime LastWebNoticeCheck()
{
    return CoreWhiteLabel::Detail::gLastWebNoticeCheck;
}

const QList<QPointer<SoftwareUpdatePane>>& UpdateGUIs()
{
    return CoreWhiteLabel::Detail::gUpdateGUIs;
}

} // namespace CoreWhiteLabelTesting
