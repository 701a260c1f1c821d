#include "platform/linux/GioFileOpener.h"

// GLib names a struct member "signals", which Qt defines as a keyword.
#undef signals
#include <gio/gio.h>

namespace Platform::Linux {

bool GioFileOpener::OpenWithDefault(const QUrl& address)
{
    if (!address.isValid() || !address.isLocalFile()) {
        return false;
    }
    const QByteArray uri = address.toEncoded();
    GError* error = nullptr;
    const gboolean launched = g_app_info_launch_default_for_uri(uri.constData(), nullptr, &error);
    if (error) {
        g_error_free(error);
    }
    return launched;
}

} // namespace Platform::Linux
