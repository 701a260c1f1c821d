#pragma once

#include "core/HTTPSocketBVK.h"

// The web-notice checker. Until the web notices arrive it fetches nothing.
class WebNotices : public HTTPSocketBVK {
    Q_OBJECT
public:
    explicit WebNotices(QObject* parent = nullptr);
};
