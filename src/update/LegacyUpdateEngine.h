#pragma once

#include "core/HTTPSocketBVK.h"

// The update checker. Until the software update arrives it starts no
// request: a check only records the address it would fetch.
class LegacyUpdateEngine : public HTTPSocketBVK {
    Q_OBJECT
public:
    explicit LegacyUpdateEngine(QObject* parent = nullptr);

    // True for a check the user asked for: every outcome is then shown.
    bool showAllNotices = false;

    using HTTPSocketBVK::Get;
    // Stand-in: records the address and starts no request.
    void Get(const QString& address) override;

    QString LastRequestedAddress() const { return mLastAddress; }

private:
    QString mLastAddress;
};
