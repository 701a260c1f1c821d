#pragma once

#include <QList>

#include <memory>

namespace Platform::Linux {

// Requests to the window manager about other programs' top-level windows,
// through the EWMH and ICCCM client messages, on the program's own X11
// connection. Main thread only.
class XcbWindowCommands {
public:
    // None when the program does not run on X11.
    static std::unique_ptr<XcbWindowCommands> Connect();
    ~XcbWindowCommands();

    // The ordinary and dialog windows of the process, in the window
    // manager's order.
    QList<quint32> WindowsOf(qint64 pid);
    // The process that owns a desktop window; 0 when none does.
    qint64 DesktopOwner();

    // _NET_ACTIVE_WINDOW, as a pager would ask (source indication 2).
    void Activate(quint32 window);
    // WM_CHANGE_STATE to the iconic state.
    void Iconify(quint32 window);
    void Map(quint32 window);
    // _NET_CLOSE_WINDOW, as a pager would ask.
    void Close(quint32 window);
    void Flush();

private:
    struct Connection;
    explicit XcbWindowCommands(std::unique_ptr<Connection> connection);
    QList<quint32> ClientList();
    qint64 PidOf(quint32 window);
    bool HasType(quint32 window, const QList<quint32>& wanted, bool whenUntyped);

    std::unique_ptr<Connection> mX;
};

} // namespace Platform::Linux
