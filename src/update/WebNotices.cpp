#include "update/WebNotices.h"

WebNotices::WebNotices(QObject* parent)
    : HTTPSocketBVK(parent)
{
}
