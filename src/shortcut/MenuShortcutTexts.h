#pragma once

#include <QString>

// Sentences that several parts of the shortcut module give.
namespace MenuShortcutController::Texts {

// Wayland and other sessions without X11 let no program hold a key
// combination system-wide.
inline QString Unavailable()
{
    return QStringLiteral("Global shortcuts are not available in this session.");
}

inline QString Refused()
{
    return QStringLiteral(
        "That shortcut could not be registered. It may already be in use. Choose another key combination.");
}

inline QString NotRestored()
{
    return QStringLiteral(
        "Your previous shortcut could not be restored. Record it again, or choose another combination.");
}

} // namespace MenuShortcutController::Texts
