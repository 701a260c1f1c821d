#pragma once

#include "platform/PreferenceDomain.h"

#include <QHash>
#include <QMap>
#include <QStringList>

#include <functional>

namespace Platform::Sim {

// Preference domains in memory. Behaves as the real store does (values keep
// their kinds, unstorable values and writes to the any-application domain
// make the synchronisation fail) and can be scripted to fail a
// synchronisation or to hand back other data than was stored.
class SimPreferenceDomain final : public PreferenceDomain {
public:
    // Answers a read in place of the stored value (which may be no value).
    using ReadFilter = std::function<PlistValue(const QString& domain, const QString& key, const PlistValue& stored)>;
    // Decides a synchronisation that would otherwise succeed.
    using SynchronizeHook = std::function<bool(const QString& domain)>;

    PlistValue CopyValue(const QString& key, const QString& domain) override;
    void SetValue(const QString& key, const PlistValue& value, const QString& domain) override;
    bool Synchronize(const QString& domain) override;

    void SetReadFilter(ReadFilter filter) { mReadFilter = std::move(filter); }
    void SetSynchronizeHook(SynchronizeHook hook) { mSynchronizeHook = std::move(hook); }
    void SetSynchronizeFails(bool fail);

    // Puts a value in place as if another program had stored it.
    void Seed(const QString& domain, const QString& key, const PlistValue& value)
    {
        mDomains[domain].insert(key, value);
    }

    // What the domain holds, without any read filter.
    QMap<QString, PlistValue> Contents(const QString& domain) const { return mDomains.value(domain); }
    // The domains that hold a value, then those a test names.
    QStringList ApplicationList() const override { return mDomains.keys() + mListedDomains; }
    void ListDomain(const QString& domain) { mListedDomains << domain; }
    int SynchronizeCount() const { return mSynchronizeCount; }

private:
    QHash<QString, QMap<QString, PlistValue>> mDomains;
    QStringList mListedDomains;
    QHash<QString, QStringList> mRefused; // keys whose values could not be stored
    bool mAnyApplicationWritten = false;
    ReadFilter mReadFilter;
    SynchronizeHook mSynchronizeHook;
    int mSynchronizeCount = 0;
};

} // namespace Platform::Sim
