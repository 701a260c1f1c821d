/*
 * Holds a table of one-colour icon drawings and turns an entry into a complete SVG document. A
 * caller takes an entry from Find, by name, or from All, and passes it to Svg with a colour. Each
 * entry splits its drawing into two pieces of markup: Lines, which are stroked and not filled, and
 * Shapes, which are filled and not stroked. Either may be empty, as Shapes is for "list-add" and
 * Lines for "media-playback-stop". The pieces name no colour or stroke width, because Svg sets
 * both on the groups around them. The table is constant, so nothing needs setting up first.
 */
#include "foundation/SymbolOutlines.h"

namespace SymbolOutlines {

namespace {

// One unit is one point. Lines sit on the grid so that they stay legible at
// 16 pixels; closed shapes are stroked, small marks are filled.
// clang-format off
constexpr Outline kOutlines[] = {
    {.Name = "list-add", .Lines = R"svg(<path d="M8 2.5v11M2.5 8h11"/>)svg", .Shapes = ""},
    {.Name = "list-remove", .Lines = R"svg(<path d="M2.5 8h11"/>)svg", .Shapes = ""},
    {.Name = "emblem-system", .Lines = R"svg(<circle cx="8" cy="8" r="4.5"/>)svg",
     .Shapes = R"svg(<rect x="7" y="0.75" width="2" height="3"/>)svg"
     R"svg(<rect x="7" y="0.75" width="2" height="3" transform="rotate(45 8 8)"/>)svg"
     R"svg(<rect x="7" y="0.75" width="2" height="3" transform="rotate(90 8 8)"/>)svg"
     R"svg(<rect x="7" y="0.75" width="2" height="3" transform="rotate(135 8 8)"/>)svg"
     R"svg(<rect x="7" y="0.75" width="2" height="3" transform="rotate(180 8 8)"/>)svg"
     R"svg(<rect x="7" y="0.75" width="2" height="3" transform="rotate(225 8 8)"/>)svg"
     R"svg(<rect x="7" y="0.75" width="2" height="3" transform="rotate(270 8 8)"/>)svg"
     R"svg(<rect x="7" y="0.75" width="2" height="3" transform="rotate(315 8 8)"/>)svg"},
    {.Name = "document-edit", .Lines = R"svg(<path d="M11 2.5l2.5 2.5-8 8-3.5 1 1-3.5zM9.25 4.25l2.5 2.5"/>)svg", .Shapes = ""},
    {.Name = "folder",
     .Lines = R"svg(<path d="M1.5 12V4A1.5 1.5 0 0 1 3 2.5h3L7.5 4H13a1.5 1.5 0 0 1 1.5 1.5V12a1.5 1.5 0 0 1-1.5 1.5H3A1.5 1.5 0 0 1 1.5 12zM1.5 6.5h13"/>)svg",
     .Shapes = ""},
    {.Name = "dialog-information", .Lines = R"svg(<circle cx="8" cy="8" r="6.5"/>)svg",
     .Shapes = R"svg(<rect x="7.25" y="7" width="1.5" height="5"/><circle cx="8" cy="4.75" r="1"/>)svg"},
    {.Name = "document-open", .Lines = R"svg(<rect x="1.75" y="1.75" width="12.5" height="12.5" rx="3"/>)svg",
     .Shapes = R"svg(<path d="M6 5h5v5H9.5V7.56L6.03 11.03 4.97 9.97 8.44 6.5H6z"/>)svg"},

    {.Name = "window-close", .Lines = R"svg(<path d="M4 4l8 8M12 4l-8 8"/>)svg", .Shapes = ""},
    {.Name = "edit-undo", .Lines = R"svg(<path d="M5.5 2.5l-3 3 3 3M2.5 5.5H10a3.5 3.5 0 0 1 0 7H6"/>)svg", .Shapes = ""},
    {.Name = "edit-cut",
     .Lines = R"svg(<circle cx="4.5" cy="11.5" r="2"/><circle cx="11.5" cy="11.5" r="2"/>)svg"
     R"svg(<path d="M5.75 9.9L11.5 2.5M10.25 9.9L4.5 2.5"/>)svg",
     .Shapes = ""},
    {.Name = "edit-copy",
     .Lines = R"svg(<rect x="2.5" y="4.5" width="8" height="10" rx="1.5"/>)svg"
     R"svg(<path d="M5.5 4.5V3A1.5 1.5 0 0 1 7 1.5h5A1.5 1.5 0 0 1 13.5 3v7a1.5 1.5 0 0 1-1.5 1.5h-1.5"/>)svg",
     .Shapes = ""},
    {.Name = "edit-paste",
     .Lines = R"svg(<path d="M5 2.5H4A1.5 1.5 0 0 0 2.5 4v9A1.5 1.5 0 0 0 4 14.5h8a1.5 1.5 0 0 0 1.5-1.5V4A1.5 1.5 0 0 0 12 2.5h-1"/>)svg"
     R"svg(<path d="M5.5 7.5h5M5.5 10.5h5"/>)svg",
     .Shapes = R"svg(<rect x="5" y="1" width="6" height="3" rx="1"/>)svg"},
    {.Name = "edit-delete", .Lines = R"svg(<path d="M2 4h12M6 4V2.5h4V4M3.5 4l1 10.5h7l1-10.5M6.5 7v4.5M9.5 7v4.5"/>)svg", .Shapes = ""},
    {.Name = "emblem-default", .Lines = R"svg(<circle cx="8" cy="8" r="6.5"/><path d="M5 8.25l2 2 4-4.5"/>)svg", .Shapes = ""},
    {.Name = "edit-find", .Lines = R"svg(<circle cx="6.75" cy="6.75" r="4.75"/><path d="M10.25 10.25l4 4"/>)svg", .Shapes = ""},
    {.Name = "go-down", .Lines = R"svg(<path d="M3.5 6l4.5 4.5L12.5 6"/>)svg", .Shapes = ""},
    {.Name = "go-up", .Lines = R"svg(<path d="M3.5 10l4.5-4.5 4.5 4.5"/>)svg", .Shapes = ""},
    {.Name = "audio-volume-high",
     .Lines = R"svg(<path d="M2 6h2.5L8 3v10L4.5 10H2z"/><path d="M10.5 6a3 3 0 0 1 0 4M12.5 3.75a6 6 0 0 1 0 8.5"/>)svg", .Shapes = ""},
    {.Name = "media-playback-stop", .Lines = "", .Shapes = R"svg(<rect x="3" y="3" width="10" height="10" rx="1.5"/>)svg"},
    {.Name = "preferences-system", .Lines = R"svg(<circle cx="8" cy="8" r="4.75"/><circle cx="8" cy="8" r="1.75"/>)svg",
     .Shapes = R"svg(<rect x="6.75" y="0.75" width="2.5" height="3" rx="0.5"/>)svg"
     R"svg(<rect x="6.75" y="0.75" width="2.5" height="3" rx="0.5" transform="rotate(60 8 8)"/>)svg"
     R"svg(<rect x="6.75" y="0.75" width="2.5" height="3" rx="0.5" transform="rotate(120 8 8)"/>)svg"
     R"svg(<rect x="6.75" y="0.75" width="2.5" height="3" rx="0.5" transform="rotate(180 8 8)"/>)svg"
     R"svg(<rect x="6.75" y="0.75" width="2.5" height="3" rx="0.5" transform="rotate(240 8 8)"/>)svg"
     R"svg(<rect x="6.75" y="0.75" width="2.5" height="3" rx="0.5" transform="rotate(300 8 8)"/>)svg"},
    {.Name = "configure-toolbars", .Lines = R"svg(<path d="M2 4h12M2 8h12M2 12h12"/>)svg",
     .Shapes = R"svg(<circle cx="10.5" cy="4" r="1.75"/><circle cx="5" cy="8" r="1.75"/><circle cx="8.5" cy="12" r="1.75"/>)svg"},
    {.Name = "view-restore", .Lines = R"svg(<rect x="1.5" y="3.5" width="13" height="9" rx="2"/>)svg", .Shapes = ""},
    {.Name = "view-grid",
     .Lines = R"svg(<rect x="2.25" y="2.25" width="4.5" height="4.5" rx="1.25"/>)svg"
     R"svg(<rect x="9.25" y="2.25" width="4.5" height="4.5" rx="1.25"/>)svg"
     R"svg(<rect x="2.25" y="9.25" width="4.5" height="4.5" rx="1.25"/>)svg"
     R"svg(<rect x="9.25" y="9.25" width="4.5" height="4.5" rx="1.25"/>)svg",
     .Shapes = ""},
    {.Name = "view-list-details",
     .Lines = R"svg(<rect x="1.5" y="2.5" width="13" height="11" rx="2"/><path d="M7 6h4.5M7 10h4.5"/>)svg",
     .Shapes = R"svg(<circle cx="4.75" cy="6" r="1"/><circle cx="4.75" cy="10" r="1"/>)svg"},
    {.Name = "format-justify-left", .Lines = R"svg(<path d="M2 3.5h12M2 6.5h8M2 9.5h12M2 12.5h8"/>)svg", .Shapes = ""},
    {.Name = "zoom-out",
     .Lines = R"svg(<circle cx="6.75" cy="6.75" r="4.75"/><path d="M10.25 10.25l4 4M4.75 6.75h4"/>)svg", .Shapes = ""},
    {.Name = "view-fullscreen",
     .Lines = R"svg(<path d="M2.5 7V2.5H7M2.5 2.5L7 7M13.5 9v4.5H9M13.5 13.5L9 9"/>)svg", .Shapes = ""},
    {.Name = "window-duplicate",
     .Lines = R"svg(<rect x="1.5" y="5.5" width="10" height="8.5" rx="1.5"/><path d="M1.5 8.5h10"/>)svg"
     R"svg(<path d="M4.5 5.5V3.5A1.5 1.5 0 0 1 6 2h7a1.5 1.5 0 0 1 1.5 1.5V9a1.5 1.5 0 0 1-1.5 1.5h-1.5"/>)svg",
     .Shapes = ""},
    {.Name = "help-browser",
     .Lines = R"svg(<circle cx="8" cy="8" r="6.5"/><path d="M6 6.25a2 2 0 1 1 3 1.73c-.6.35-1 .7-1 1.37v.4"/>)svg",
     .Shapes = R"svg(<circle cx="8" cy="11.5" r="1"/>)svg"},
    {.Name = "mail-message-new",
     .Lines = R"svg(<path d="M3.5 1.5h4a2 2 0 0 1 2 2v2a2 2 0 0 1-2 2h-2l-2 2v-2a2 2 0 0 1-2-2v-2a2 2 0 0 1 2-2z"/>)svg"
     R"svg(<path d="M11 5.5h1.5a2 2 0 0 1 2 2v2a2 2 0 0 1-2 2v2l-2-2h-2a2 2 0 0 1-2-2V9"/>)svg",
     .Shapes = ""},
    {.Name = "user-available",
     .Lines = R"svg(<path d="M4 2.5h8A2.5 2.5 0 0 1 14.5 5v4a2.5 2.5 0 0 1-2.5 2.5H7L4 14v-2.5A2.5 2.5 0 0 1 1.5 9V5A2.5 2.5 0 0 1 4 2.5z"/>)svg",
     .Shapes = ""},
    {.Name = "utilities-terminal",
     .Lines = R"svg(<rect x="1.5" y="2.5" width="13" height="11" rx="2"/><path d="M4.5 6l2 2-2 2M8 10.5h3.5"/>)svg", .Shapes = ""},
    {.Name = "x-office-document",
     .Lines = R"svg(<path d="M9.5 1.5h-5A1.5 1.5 0 0 0 3 3v10a1.5 1.5 0 0 0 1.5 1.5h7A1.5 1.5 0 0 0 13 13V5z"/>)svg"
     R"svg(<path d="M9.5 1.5V5H13M5.5 8h5M5.5 11h5"/>)svg",
     .Shapes = ""},
    {.Name = "system-software-update",
     .Lines = R"svg(<path d="M3.3 6.29A5 5 0 0 1 12.33 5.5M12.7 9.71A5 5 0 0 1 3.67 10.5"/>)svg",
     .Shapes = R"svg(<path d="M10.33 5.25h4l-2 3z"/><path d="M5.67 10.75h-4l2-3z"/>)svg"},
    {.Name = "view-refresh", .Lines = R"svg(<path d="M12.33 6A5 5 0 1 1 8 3.5M6.5 1.5l2 2-2 2"/>)svg", .Shapes = ""},
    {.Name = "view-list-text", .Lines = R"svg(<path d="M6 4h8M6 8h8M6 12h8"/>)svg",
     .Shapes = R"svg(<circle cx="3" cy="4" r="1.1"/><circle cx="3" cy="8" r="1.1"/><circle cx="3" cy="12" r="1.1"/>)svg"},
    {.Name = "view-visible", .Lines = R"svg(<path d="M1 8c2-3.5 4.5-5 7-5s5 1.5 7 5c-2 3.5-4.5 5-7 5s-5-1.5-7-5z"/><circle cx="8" cy="8" r="2.2"/>)svg", .Shapes = ""},
    {.Name = "view-hidden", .Lines = R"svg(<path d="M1 8c2-3.5 4.5-5 7-5s5 1.5 7 5c-2 3.5-4.5 5-7 5s-5-1.5-7-5z"/><path d="M2 14L14 2"/>)svg", .Shapes = ""},
    {.Name = "view-more", .Lines = R"svg(<circle cx="8" cy="8" r="6.5"/>)svg",
     .Shapes = R"svg(<circle cx="5" cy="8" r="1"/><circle cx="8" cy="8" r="1"/><circle cx="11" cy="8" r="1"/>)svg"},
    {.Name = "system-shutdown", .Lines = R"svg(<path d="M8 1.5v6M4.5 3.8a5.5 5.5 0 1 0 7 0"/>)svg", .Shapes = ""},
    {.Name = "window-pin", .Lines = R"svg(<path d="M5.5 1.5h5M6.5 1.5v5l-2.5 2.5h8l-2.5-2.5v-5M8 9v5.5"/>)svg", .Shapes = ""},
    {.Name = "window-unpin", .Lines = R"svg(<path d="M5.5 1.5h5M6.5 1.5v5l-2.5 2.5h8l-2.5-2.5v-5M8 9v5.5M2 14L14 2"/>)svg", .Shapes = ""},
    {.Name = "dialog-cancel", .Lines = R"svg(<path d="M5.3 1.5h5.4l3.8 3.8v5.4l-3.8 3.8H5.3l-3.8-3.8V5.3zM5.8 5.8l4.4 4.4M10.2 5.8l-4.4 4.4"/>)svg", .Shapes = ""},
    {.Name = "help-contents", .Lines = R"svg(<path d="M8 4c-1.5-1.5-4-2-6.5-1.5v10c2.5-.5 5 0 6.5 1.5 1.5-1.5 4-2 6.5-1.5v-10C12 2 9.5 2.5 8 4zM8 4v10"/>)svg", .Shapes = ""},
    {.Name = "help-faq", .Lines = R"svg(<path d="M5 14.5c-2-1.5-3-3.5-3-6V6a1 1 0 0 1 2 0v2M4 7.5V3a1 1 0 0 1 2 0v4.5M6 7V2a1 1 0 0 1 2 0v5M8 7V3a1 1 0 0 1 2 0v5.5c.5-1.5 1.5-2.5 2.5-2.5-1 2-1.5 4-2.5 5.5-1 1.5-2.5 3-5 3z"/>)svg", .Shapes = ""},
    {.Name = "mail-send", .Lines = R"svg(<path d="M1.5 3.5h13v9h-13zM1.5 3.5L8 9l6.5-5.5"/>)svg", .Shapes = ""},
    {.Name = "software-update-available", .Lines = R"svg(<circle cx="8" cy="8" r="6.5"/><path d="M8 4.5v7M5 8.5l3 3 3-3"/>)svg", .Shapes = ""},
    {.Name = "application-x-executable", .Lines = R"svg(<rect x="2" y="2" width="12" height="12" rx="3"/>)svg", .Shapes = ""},
    {.Name = "text-x-generic", .Lines = R"svg(<path d="M3.5 1.5h6l3 3v10h-9zM9.5 1.5v3h3"/>)svg", .Shapes = ""},
    {.Name = "office-chart-line", .Lines = R"svg(<path d="M1 8h3l1.5-4 3 8L10 8h5"/>)svg", .Shapes = ""},
    {.Name = "view-statistics", .Lines = R"svg(<path d="M2 7v2M4.5 5v6M7 2.5v11M9.5 5.5v5M12 4v8M14.5 7v2"/>)svg", .Shapes = ""},
    {.Name = "utilities-system-monitor", .Lines = R"svg(<path d="M2 2v12h12M4.5 10.5l3-4 2.5 2.5 4-5"/>)svg", .Shapes = ""},
    // A page with an arrow into it or out of it, as the desktop's import and
    // export icons draw it.
    {.Name = "document-import",
     .Lines = R"svg(<path d="M4.5 7V2.5h5l3 3v8h-8V12M9.5 2.5v3h3M1 9.5h6M5 7.5l2 2-2 2"/>)svg", .Shapes = ""},
    {.Name = "document-export",
     .Lines = R"svg(<path d="M11.5 7V5.5l-3-3h-5v11h8V12M8.5 2.5v3h3M8 9.5h7M13 7.5l2 2-2 2"/>)svg", .Shapes = ""},
    {.Name = "application-exit", .Lines = R"svg(<circle cx="8" cy="8" r="6.5"/><path d="M5.5 5.5l5 5M10.5 5.5l-5 5"/>)svg", .Shapes = ""},
    {.Name = "process-stop", .Lines = R"svg(<circle cx="8" cy="8" r="6.5"/>)svg",
     .Shapes = R"svg(<rect x="5.25" y="5.25" width="5.5" height="5.5" rx="1"/>)svg"},
    {.Name = "user-offline", .Lines = R"svg(<circle cx="8" cy="8" r="6.5"/>)svg", .Shapes = ""},
    {.Name = "dialog-warning", .Lines = R"svg(<path d="M8 1.75l6.5 11.5h-13z"/>)svg",
     .Shapes = R"svg(<rect x="7.25" y="5.5" width="1.5" height="4.5" rx="0.75"/><circle cx="8" cy="11.5" r="0.9"/>)svg"},
    {.Name = "preferences-desktop-theme", .Lines = R"svg(<path d="M14 2L8.25 7.75"/>)svg",
     .Shapes = R"svg(<path d="M7.25 7.5l1.25 1.25c-.25 2.75-2.5 4.75-6.5 5.25.75-.75 1-1.75 1.25-3 .5-2 2-3.25 4-3.5z"/>)svg"},
    {.Name = "input-keyboard", .Lines = R"svg(<rect x="1.25" y="3.75" width="13.5" height="8.5" rx="1.5"/><path d="M5 9.75h6"/>)svg",
     .Shapes = R"svg(<circle cx="4" cy="6.5" r="0.8"/><circle cx="6.67" cy="6.5" r="0.8"/><circle cx="9.33" cy="6.5" r="0.8"/>)svg"
     R"svg(<circle cx="12" cy="6.5" r="0.8"/><circle cx="3.5" cy="9.75" r="0.8"/><circle cx="12.5" cy="9.75" r="0.8"/>)svg"},
    {.Name = "preferences-desktop-notification",
     .Lines = R"svg(<path d="M3.5 11.75V7.5a4.5 4.5 0 0 1 9 0v4.25l1 1h-11zM6.5 14.25h3"/>)svg", .Shapes = ""},
    {.Name = "tools-report-bug",
     .Lines = R"svg(<ellipse cx="8" cy="9.5" rx="4.5" ry="4.75"/><path d="M8 4.75v9.5M6 2l1 2.5M10 2l-1 2.5M3.5 8.25H1.5M12.5 8.25h2M3.75 11.5l-1.75 1M12.25 11.5l1.75 1"/>)svg",
     .Shapes = R"svg(<circle cx="6" cy="8.5" r="0.9"/><circle cx="10" cy="8.5" r="0.9"/><circle cx="6.25" cy="11.5" r="0.9"/><circle cx="9.75" cy="11.5" r="0.9"/>)svg"},
};
// clang-format on

} // namespace

// Gives a view of the table itself, not a copy. The table lives as long as the program, so the
// span and pointers into it may be kept, and the caller frees nothing. Entries come in the order
// they are written, which is not alphabetical, so a caller that wants them sorted must sort a list
// of its own and cannot use a binary search on this one.
std::span<const Outline> All()
{
    // The span takes its length from the array's type, and the array's size follows from its
    // initialisers. An entry added to the table therefore shows up here and in Find without a
    // count to update.
    return kOutlines;
}

// Walks the table from the top and returns the address of the first entry with this name, so if a
// name were entered twice the later drawing could not be found. The pointer leads into the
// constant table: it stays valid for the whole run and must not be deleted. Svg takes a reference,
// so the result has to be tested for null before it is passed on.
const Outline* Find(const QString& symbolName)
{
    // The loop variable has to be a reference. With a copy, the address returned below would point
    // to a local object that is gone once the function ends.
    for (const Outline& outline : kOutlines) {
        // The comparison is exact and case-sensitive: "Folder" does not find "folder", and
        // "view-list" finds neither "view-list-text" nor "view-list-details". An empty name
        // matches nothing, as no entry has one. QLatin1String wraps the stored characters without
        // allocating, and reads each byte as one character, so names in the table must stay plain
        // ASCII to match.
        if (symbolName == QLatin1String(outline.Name)) {
            return &outline;
        }
    }
    // There is no substitute drawing and no shortening of the name to a more general one; what to
    // show for an unknown name is left to the caller.
    return nullptr;
}

// Builds the document anew at each call and caches nothing, so a change of colour only needs
// another call. For "media-playback-stop" in red, the first group comes out empty and the second
// holds the rounded square under fill="#ff0000". The markup of the entry is inserted as it stands,
// without escaping or checking, so a mistake in the table, such as an unclosed element, makes the
// whole document malformed and is not noticed here.
QByteArray Svg(const Outline& outline, const QColor& colour)
{
    // HexRgb writes "#rrggbb" and leaves the alpha out, so a half-transparent red is drawn as
    // solid "#ff0000". A caller that wants a translucent icon has to apply the opacity when
    // painting. An invalid QColor comes out as "#000000", black. The text consists of "#" and hex
    // digits, so Latin-1 loses nothing and no character can end the attribute it is put into.
    const QByteArray hex = colour.name(QColor::HexRgb).toLatin1();
    // The view box must stay 16 by 16, since the coordinates and the rotations about (8, 8) in the
    // table count on it. fill="none" is needed because SVG fills shapes with black by default,
    // which would turn outlines into blobs. Strokes are 1.5 units wide with round caps that reach
    // 0.75 past each end: the bar of "list-remove", drawn from 2.5 to 13.5, covers 1.75 to 14.25.
    // Shapes come second and so lie on top. The raw strings carry the svg delimiter because markup
    // such as rotate(45 8 8)" contains the sequence that would end a plain one.
    return QByteArrayLiteral(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16">)svg")
           + R"svg(<g fill="none" stroke=")svg" + hex
           + R"svg(" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round">)svg" + outline.Lines
           + R"svg(</g><g fill=")svg" + hex + R"svg(" stroke="none">)svg" + outline.Shapes + "</g></svg>";
}

} // namespace SymbolOutlines
