#include "update/LegacyUpdateEngine.h"

LegacyUpdateEngine::LegacyUpdateEngine(QObject* parent)
    : HTTPSocketBVK(parent)
{
}

void LegacyUpdateEngine::Get(const QString& address)
{
    mLastAddress = address;
}
