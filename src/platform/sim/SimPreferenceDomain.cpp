/*
 * Values live in a map per domain and change at once in SetValue, which reports no error itself. A
 * write that cannot be kept is remembered and makes the next Synchronize of that domain return
 * false.
 */
#include "platform/sim/SimPreferenceDomain.h"

namespace Platform::Sim {

PlistValue SimPreferenceDomain::CopyValue(const QString& key, const QString& domain)
{
    const PlistValue stored = mDomains.value(domain).value(key);
    return mReadFilter ? mReadFilter(domain, key, stored) : stored;
}

void SimPreferenceDomain::SetValue(const QString& key, const PlistValue& value, const QString& domain)
{
    if (domain == AnyApplication()) {
        // Never reset, so every later synchronisation of this domain fails, even after a write of
        // nil.
        mAnyApplicationWritten = true;
    }
    if (value.IsNil()) {
        mDomains[domain].remove(key);
    } else if (value.IsStorable()) {
        mDomains[domain].insert(key, value);
    } else {
        mRefused[domain].append(key);
    }
}

bool SimPreferenceDomain::Synchronize(const QString& domain)
{
    ++mSynchronizeCount;
    // Taking the list also clears it, so a refused value fails one synchronisation and the next
    // can succeed.
    const bool refused = !mRefused.take(domain).isEmpty();
    // The any-application domain is read-only: anything set there stays
    // unwritten.
    if (refused || (domain == AnyApplication() && mAnyApplicationWritten)) {
        return false;
    }
    return mSynchronizeHook ? mSynchronizeHook(domain) : true;
}

void SimPreferenceDomain::SetSynchronizeFails(bool fail)
{
    if (fail) {
        mSynchronizeHook = [](const QString&) { return false; };
    } else {
        mSynchronizeHook = nullptr;
    }
}

} // namespace Platform::Sim
