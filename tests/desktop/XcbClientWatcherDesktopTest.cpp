// The window list watcher on a real X server while another client rewrites
// its window's properties without pause. Run by CTest inside
// tests/support/desktop-session.
#include "platform/linux/xcb/XcbClientWatcher.h"
#include "support/EventLoop.h"
#include "support/XcbAtom.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <unistd.h>

namespace {

// Each of the two waits on the watcher gets this long: the one for the window to be listed and the
// one for the flood to end.
constexpr int kFloodPatienceMs = 60000;
constexpr int kFloodWrites = 5000;
// The watcher reads changes at most this often.
constexpr int kFloodBatchMs = 100;

// WM_CLASS holds two strings, instance and class, each closed by a zero byte. Both get the same
// name here, so "VantrelFloodA" with its 13 letters goes out as 28 bytes. The length is passed
// explicitly because the value has a zero in its middle.
void SetFloodClass(xcb_connection_t* link, xcb_window_t window, const QByteArray& name)
{
    const QByteArray value = name + '\0' + name + '\0';
    xcb_change_property(link, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        uint32_t(value.size()), value.constData());
}

bool ListsClass(const Platform::Linux::XcbClientWatcher& watcher, const QString& name)
{
    for (const Platform::Linux::ClientWindow& client : watcher.Clients()) {
        if (client.Class == name) {
            return true;
        }
    }
    return false;
}

TEST(XcbClientWatcherDesktop, APropertyFloodIsReadInBatchesAndTheLoopStaysResponsive)
{
    // Declared before the watcher whose callback holds a reference to it, so it is destroyed after
    // the watcher.
    int batches = 0;
    const auto watcher = Platform::Linux::XcbClientWatcher::Connect([&] { ++batches; });
    ASSERT_TRUE(watcher);

    xcb_connection_t* link = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(link), 0);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(link)).data;
    const xcb_window_t window = xcb_generate_id(link);
    xcb_create_window(link, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 120, 60, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    const uint32_t pid = static_cast<uint32_t>(::getpid());
    xcb_change_property(link, XCB_PROP_MODE_REPLACE, window, TestSupport::InternAtom(link, "_NET_WM_PID"),
                        XCB_ATOM_CARDINAL, 32, 1, &pid);
    // One byte fewer than the array is offered, so the last zero stays and strlen finds an end
    // even if a long host name is cut.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    xcb_change_property(link, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 8,
                        uint32_t(std::strlen(host)), host);
    SetFloodClass(link, window, "VantrelFloodStart");
    xcb_map_window(link, window);
    xcb_flush(link);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return ListsClass(*watcher, QStringLiteral("VantrelFloodStart")); },
                                       kFloodPatienceMs));

    // The window is listed by now, so batches that belong to its creation are not counted against
    // the flood.
    batches = 0;
    QElapsedTimer clock;
    clock.start();
    std::atomic<bool> sent{false};
    std::thread flood([&] {
        for (int i = 0; i < kFloodWrites; ++i) {
            SetFloodClass(link, window, i % 2 ? "VantrelFloodA" : "VantrelFloodB");
        }
        // A name the loop never writes, so seeing it means the last write has been read.
        SetFloodClass(link, window, "VantrelFloodEnd");
        xcb_flush(link);
        // The server answers requests of one connection in order, so this reply comes only after
        // it has handled every write above.
        std::free(xcb_get_input_focus_reply(link, xcb_get_input_focus(link), nullptr));
        sent = true;
    });
    // The loop keeps turning while the flood comes in, and sees its end.
    int turns = 0;
    const bool ended = TestSupport::WaitUntil(
        [&] {
            ++turns;
            return sent && ListsClass(*watcher, QStringLiteral("VantrelFloodEnd"));
        },
        kFloodPatienceMs);
    // Joined before the disconnect, as the thread uses the link, and before the assertion, whose
    // early return would destroy a joinable thread and end the program.
    flood.join();
    xcb_disconnect(link);
    ASSERT_TRUE(ended);
    // The limit grows with the time taken: 1234 ms allow 12 + 2 = 14 batches.
    const qint64 elapsed = clock.elapsed();
    std::printf("%d writes read in %d batches over %lld ms, %d loop turns\n", kFloodWrites, batches,
                static_cast<long long>(elapsed), turns);
    // One batch per 100 ms at most, however many notifications came.
    EXPECT_LE(batches, elapsed / kFloodBatchMs + 2);
    EXPECT_GT(turns, 1);
}

} // namespace
