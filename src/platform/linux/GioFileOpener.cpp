#include "platform/linux/GioFileOpener.h"

#include <QLibrary>

#include <glib.h>

namespace Platform::Linux {

namespace {

using LaunchDefaultForUri = gboolean (*)(const char* uri, void* context, GError** error);

// GIO and what it needs (GObject, libmount, SELinux) take milliseconds to
// map, and a tray program opens a document now and then: GIO is loaded at the
// first open, not at every start.
LaunchDefaultForUri LaunchDefault()
{
    static const LaunchDefaultForUri launch = [] {
        QLibrary gio(QStringLiteral("gio-2.0"), 0);
        return reinterpret_cast<LaunchDefaultForUri>(gio.resolve("g_app_info_launch_default_for_uri"));
    }();
    return launch;
}

} // namespace

bool GioFileOpener::OpenWithDefault(const QUrl& address)
{
    if (!address.isValid() || !address.isLocalFile()) {
        return false;
    }
    const LaunchDefaultForUri launch = LaunchDefault();
    if (!launch) {
        return false;
    }
    const QByteArray uri = address.toEncoded();
    GError* error = nullptr;
    const gboolean launched = launch(uri.constData(), nullptr, &error);
    if (error) {
        g_error_free(error);
    }
    return launched;
}

} // namespace Platform::Linux
