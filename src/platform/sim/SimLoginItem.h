#pragma once

#include "platform/LoginItem.h"

#include <optional>

namespace Platform::Sim {

// A scripted login-item service. It starts with a service, not registered;
// registering makes it enabled and unregistering not registered, until a test
// scripts otherwise.
class SimLoginItem final : public LoginItem {
public:
    // What one register or unregister call does.
    struct Outcome {
        bool Ok = true;
        QString Error;
        // The status the system reports afterwards; none keeps the status.
        std::optional<qint64> StatusAfter;
        // Throws std::runtime_error with this message instead, when set.
        std::optional<QString> Throw;
    };

    SimLoginItem();

    bool HasService() override { return mHasService; }
    bool ReadStatus(qint64& status, QString& error) override;
    bool Register(QString& error) override;
    bool Unregister(QString& error) override;
    bool OpenSettings(QString& error) override;

    void SetHasService(bool hasService) { mHasService = hasService; }
    void SetStatus(qint64 status) { mStatus = status; }
    qint64 Status() const { return mStatus; }
    // Status reads fail with this message while it is set.
    void SetStatusReadError(const std::optional<QString>& error) { mStatusReadError = error; }
    void SetRegisterOutcome(const Outcome& outcome) { mRegister = outcome; }
    void SetUnregisterOutcome(const Outcome& outcome) { mUnregister = outcome; }
    // Opening the settings fails with this message while it is set.
    void SetOpenSettingsError(const std::optional<QString>& error) { mOpenSettingsError = error; }

    int RegisterCalls() const { return mRegisterCalls; }
    int UnregisterCalls() const { return mUnregisterCalls; }
    int OpenSettingsCalls() const { return mOpenSettingsCalls; }
    int StatusReads() const { return mStatusReads; }

private:
    bool Run(const Outcome& outcome, QString& error);

    bool mHasService = true;
    qint64 mStatus = kNotRegistered;
    std::optional<QString> mStatusReadError;
    Outcome mRegister;
    Outcome mUnregister;
    std::optional<QString> mOpenSettingsError;
    int mRegisterCalls = 0;
    int mUnregisterCalls = 0;
    int mOpenSettingsCalls = 0;
    int mStatusReads = 0;
};

} // namespace Platform::Sim
