/*
 * Reads a tray's foreground and background colour with blocking requests on Qt's X connection.
 * Read asks the tray manager's property for the first, then climbs from the icon to its panel and
 * samples the pixels around the icon for the second. The two halves fail separately, each with an
 * invalid colour, so one can be valid without the other. NormalColour and CommonColour work on
 * plain data and need no connection.
 */
#include "platform/linux/xcb/XcbTrayColours.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace Platform::Linux {

namespace {

// Replies of xcb come from malloc, so the pointer must free them rather than delete them.
struct TrayFreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using TrayReply = std::unique_ptr<T, TrayFreeReply>;

// How far beside the icon the tray's pixels are read, and the most that is
// read at all: a tray of any size costs one small request.
constexpr int kBesideIcon = 8;
// Bounds the climb in PanelOf, where each level costs a round trip; a deeper icon counts as having
// no panel.
constexpr int kMostLevels = 16;

// A window that has gone answers with an error, taken here: left to the
// event queue, Qt would print it as a fault.
struct TrayErrorSink {
    xcb_generic_error_t* Error = nullptr;
    ~TrayErrorSink() { std::free(Error); }
};

xcb_connection_t* ProgramConnection()
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = application ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* link = x11 ? x11->connection() : nullptr;
    return link && !xcb_connection_has_error(link) ? link : nullptr;
}

xcb_atom_t AtomNamed(xcb_connection_t* link, const char* name)
{
    // The 1 asks for an existing atom only: a name nobody has interned yields 0, and the lookup
    // adds nothing to the server.
    TrayReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(link, xcb_intern_atom(link, 1, quint16(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : 0;
}

QColor ManagerForeground(xcb_connection_t* link)
{
    const xcb_atom_t selection = AtomNamed(link, "_NET_SYSTEM_TRAY_S0");
    const xcb_atom_t colours = AtomNamed(link, "_NET_SYSTEM_TRAY_COLORS");
    if (!selection || !colours) {
        return QColor();
    }
    TrayReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(link, xcb_get_selection_owner(link, selection), nullptr));
    if (!owner || !owner->owner) {
        return QColor();
    }
    xcb_generic_error_t* error = nullptr;
    TrayReply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(link, xcb_get_property(link, 0, owner->owner, colours, XCB_ATOM_CARDINAL, 0, 12),
                               &error));
    std::free(error);
    // An unset property has format 0. One of another type comes back without a value, so the count
    // is 0 and NormalColour answers invalid.
    if (!property || property->format != 32) {
        return QColor();
    }
    // The length is in bytes: a full value of 48 gives 12 cardinals.
    const int count = xcb_get_property_value_length(property.get()) / 4;
    return XcbTrayColours::NormalColour(static_cast<const quint32*>(xcb_get_property_value(property.get())), count);
}

// The window right below the root that holds the icon: the tray's panel.
xcb_window_t PanelOf(xcb_connection_t* link, xcb_window_t window)
{
    // For an icon in a socket in a panel, level 0 moves to the socket, level 1 to the panel, and
    // level 2 sees the root as parent and returns the panel.
    for (int level = 0; level < kMostLevels; ++level) {
        TrayErrorSink gone;
        TrayReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(link, xcb_query_tree(link, window), &gone.Error));
        if (!tree) {
            return 0;
        }
        if (tree->parent == tree->root || tree->parent == 0) {
            return level == 0 ? 0 : window; // an icon not embedded has no tray
        }
        window = tree->parent;
    }
    return 0;
}

// Tells whether pixels of this depth have the layout PanelBackground hands to QImage: 32 bits
// each, lowest byte first. Depth 24 may be stored in 24 or 32 bits, so the depth alone does not
// settle it.
bool FourBytesPerPixel(xcb_connection_t* link, quint8 depth)
{
    const xcb_setup_t* setup = xcb_get_setup(link);
    for (xcb_format_iterator_t format = xcb_setup_pixmap_formats_iterator(setup); format.rem;
         xcb_format_next(&format)) {
        if (format.data->depth == depth) {
            return format.data->bits_per_pixel == 32 && setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
        }
    }
    return false;
}

QColor PanelBackground(xcb_connection_t* link, xcb_window_t icon)
{
    const xcb_window_t panel = PanelOf(link, icon);
    if (!panel) {
        return QColor();
    }
    TrayErrorSink panelGone;
    TrayErrorSink iconGone;
    TrayErrorSink eitherGone;
    TrayReply<xcb_get_geometry_reply_t> panelSize(
        xcb_get_geometry_reply(link, xcb_get_geometry(link, panel), &panelGone.Error));
    TrayReply<xcb_get_geometry_reply_t> iconSize(
        xcb_get_geometry_reply(link, xcb_get_geometry(link, icon), &iconGone.Error));
    // A window's geometry is relative to its direct parent, so the icon's place in a panel several
    // levels up has to be translated.
    TrayReply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(link, xcb_translate_coordinates(link, icon, panel, 0, 0), &eitherGone.Error));
    if (!panelSize || !iconSize || !at) {
        return QColor();
    }
    const QRect iconArea(at->dst_x, at->dst_y, iconSize->width, iconSize->height);
    // The server refuses an image request that reaches outside the window, hence the clipping. A
    // 24 by 24 icon at (100, 4) in a panel 400 wide and 32 high gives 40 by 32 pixels from (92,
    // 0).
    const QRect read = iconArea.adjusted(-kBesideIcon, -kBesideIcon, kBesideIcon, kBesideIcon)
                       & QRect(0, 0, panelSize->width, panelSize->height);
    if (read.isEmpty()) {
        return QColor();
    }
    // The panel's pixels include the icon's; those are left out below.
    xcb_generic_error_t* error = nullptr;
    TrayReply<xcb_get_image_reply_t> image(
        xcb_get_image_reply(link,
                            xcb_get_image(link, XCB_IMAGE_FORMAT_Z_PIXMAP, panel, qint16(read.x()), qint16(read.y()),
                                          quint16(read.width()), quint16(read.height()), ~0u),
                            &error));
    std::free(error);
    // The size check keeps QImage within the reply's data.
    if (!image || !FourBytesPerPixel(link, image->depth)
        || xcb_get_image_data_length(image.get()) < read.width() * read.height() * 4) {
        return QColor();
    }
    // QImage uses the reply's memory without copying it, so image must outlive pixels.
    const QImage pixels(xcb_get_image_data(image.get()), read.width(), read.height(), read.width() * 4,
                        QImage::Format_RGB32);
    // Moves the icon into the picture's coordinates: (100, 4) less (92, 0) is (8, 4).
    return XcbTrayColours::CommonColour(pixels, iconArea.translated(-read.topLeft()));
}

} // namespace

XcbTrayColours::Reading XcbTrayColours::Read(quint32 iconWindow)
{
    Reading reading;
    xcb_connection_t* link = ProgramConnection();
    if (!link) {
        return reading;
    }
    reading.Foreground = ManagerForeground(link);
    // Without an icon window there is no panel to look for, but the foreground is still reported.
    if (iconWindow) {
        reading.Background = PanelBackground(link, iconWindow);
    }
    return reading;
}

// Keeps the high byte of each 16-bit channel, so 0x80ff becomes 0x80; values after the third are
// ignored.
QColor XcbTrayColours::NormalColour(const quint32* values, int count)
{
    if (!values || count < 3) {
        return QColor();
    }
    // Eight bits a channel, as every other colour of the program.
    return QColor(int((values[0] >> 8) & 0xff), int((values[1] >> 8) & 0xff), int((values[2] >> 8) & 0xff));
}

QColor XcbTrayColours::CommonColour(const QImage& pixels, const QRect& excluded)
{
    QHash<QRgb, int> counts;
    QRgb common = 0;
    int most = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            if (excluded.contains(x, y)) {
                continue;
            }
            // Full alpha makes pixels that differ only there count as one colour.
            const QRgb pixel = pixels.pixel(x, y) | 0xff000000u;
            const int count = ++counts[pixel];
            // On a tie the colour that reached the count first stays.
            if (count > most) {
                most = count;
                common = pixel;
            }
        }
    }
    // Zero means an empty picture or one wholly excluded; common was then never set.
    return most > 0 ? QColor::fromRgb(common) : QColor();
}

} // namespace Platform::Linux
