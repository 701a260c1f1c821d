#pragma once

#include "platform/PlistValue.h"
#include "platform/ServiceSlot.h"

#include <QString>
#include <QStringList>

namespace Platform {

// The user's preference domains: one typed store per application identifier
// for the current user, shared by every host, plus the any-application domain.
// Values are held in memory between synchronisations; a synchronisation
// writes what changed and picks up what another process wrote.
class PreferenceDomain {
public:
    // The domain of settings that every application reads; the program never
    // writes it.
    static QString AnyApplication() { return QStringLiteral("NSGlobalDomain"); }

    virtual ~PreferenceDomain() = default;

    // The value stored under the key; no value (IsNil) when there is none.
    virtual PlistValue CopyValue(const QString& key, const QString& domain) = 0;

    // Sets the value in memory; no value removes the key. Written at the next
    // Synchronize.
    virtual void SetValue(const QString& key, const PlistValue& value, const QString& domain) = 0;

    void RemoveValue(const QString& key, const QString& domain) { SetValue(key, PlistValue(), domain); }

    // Writes the domain's changes and reads what changed on disk; false when
    // the changes could not be written (they stay in memory) or a value set
    // since the last one was refused. The caller logs the failure.
    virtual bool Synchronize(const QString& domain) = 0;

    // Why the last synchronisation failed, as a part of a sentence; empty
    // when it gave no reason.
    virtual QString LastError() const { return {}; }

    // Whether the last synchronisation failed because the disk is full: the
    // changes stay in memory and the next synchronisation tries again.
    virtual bool LastFailureWasDiskFull() const { return false; }

    // The identifiers of the applications that keep preferences for the
    // user, in no particular order; empty when none can be listed.
    virtual QStringList ApplicationList() const { return {}; }
};

inline PreferenceDomain& Preferences()
{
    return ServiceSlot<PreferenceDomain>::Get();
}

} // namespace Platform
