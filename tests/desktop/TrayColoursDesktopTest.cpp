// The colours an XEmbed tray shows around the icon, read from a real X
// server: a tray of the test's own holds the tray selection, sets
// _NET_SYSTEM_TRAY_COLORS or not, and embeds an icon window in a panel of a
// light or a dark colour. Run by CTest inside tests/support/desktop-session.
#include "platform/linux/xcb/XcbTrayColours.h"
#include "support/EventLoop.h"
#include "support/XcbAtom.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// A tray on a connection of its own: the selection's owner, and a panel
// window with the icon's window inside it, 24 pixels high as panels are.
class TestTray {
public:
    explicit TestTray(quint32 panelColour)
        : mLink(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(mLink)) {
            return;
        }
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(mLink)).data;
        mManager = xcb_generate_id(mLink);
        xcb_create_window(mLink, XCB_COPY_FROM_PARENT, mManager, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(mLink, mManager, TestSupport::InternAtom(mLink, "_NET_SYSTEM_TRAY_S0"),
                                XCB_CURRENT_TIME);
        // Kept away from the window manager: the panel is where it is put.
        const quint32 panelValues[] = {panelColour, 1};
        mPanel = xcb_generate_id(mLink);
        xcb_create_window(mLink, XCB_COPY_FROM_PARENT, mPanel, screen->root, 200, 0, 120, 24, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, panelValues);
        // The icon paints itself in a colour of its own, which must not count.
        const quint32 iconValues[] = {0xff0000};
        mIcon = xcb_generate_id(mLink);
        xcb_create_window(mLink, XCB_COPY_FROM_PARENT, mIcon, mPanel, 50, 1, 22, 22, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, iconValues);
        xcb_map_window(mLink, mIcon);
        xcb_map_window(mLink, mPanel);
        xcb_flush(mLink);
    }

    ~TestTray()
    {
        if (!xcb_connection_has_error(mLink)) {
            xcb_destroy_window(mLink, mPanel);
            xcb_destroy_window(mLink, mManager);
            xcb_flush(mLink);
        }
        xcb_disconnect(mLink);
    }

    bool Connected() const { return !xcb_connection_has_error(mLink); }
    quint32 Icon() const { return mIcon; }

    // Normal, error, warning and success colours, 16 bits a channel.
    void SetColours(quint16 red, quint16 green, quint16 blue)
    {
        const quint32 values[12] = {red, green, blue, 0xffff, 0, 0, 0xffff, 0xffff, 0, 0, 0xffff, 0};
        xcb_change_property(mLink, XCB_PROP_MODE_REPLACE, mManager,
                            TestSupport::InternAtom(mLink, "_NET_SYSTEM_TRAY_COLORS"), XCB_ATOM_CARDINAL, 32, 12,
                            values);
        xcb_flush(mLink);
    }

private:
    xcb_connection_t* mLink;
    xcb_window_t mManager = 0;
    xcb_window_t mPanel = 0;
    xcb_window_t mIcon = 0;
};

TEST(TrayColoursDesktop, TheTraysColoursAndThePanelBesideTheIcon)
{
    const struct {
        const char* what;
        quint32 panel;
        bool setsColours;
        QColor foreground;
        QColor background;
    } cases[] = {
        {"a light panel", 0xf0f0f0, false, QColor(), QColor(0xf0, 0xf0, 0xf0)},
        {"a dark panel", 0x202428, false, QColor(), QColor(0x20, 0x24, 0x28)},
        {"a tray that sets its colours", 0x202428, true, QColor(0x12, 0xab, 0xfe), QColor(0x20, 0x24, 0x28)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestTray tray(c.panel);
        ASSERT_TRUE(tray.Connected());
        if (c.setsColours) {
            tray.SetColours(0x1234, 0xabcd, 0xfe00);
        }
        Platform::Linux::XcbTrayColours::Reading reading;
        // The server paints the panel's background once it is mapped.
        EXPECT_TRUE(TestSupport::WaitUntil([&] {
            reading = Platform::Linux::XcbTrayColours::Read(tray.Icon());
            return reading.Background == c.background && reading.Foreground == c.foreground;
        })) << "foreground "
            << reading.Foreground.name().toStdString() << ", background " << reading.Background.name().toStdString();
    }
}

TEST(TrayColoursDesktop, AnIconThatNoTrayHoldsHasNoBackground)
{
    xcb_connection_t* link = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(link), 0);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(link)).data;
    const xcb_window_t lone = xcb_generate_id(link);
    xcb_create_window(link, XCB_COPY_FROM_PARENT, lone, screen->root, 0, 0, 22, 22, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_flush(link);
    EXPECT_FALSE(Platform::Linux::XcbTrayColours::Read(lone).Background.isValid());
    EXPECT_FALSE(Platform::Linux::XcbTrayColours::Read(0x7fffffff).Background.isValid()) << "a window that is gone";
    xcb_destroy_window(link, lone);
    xcb_disconnect(link);
}

} // namespace
