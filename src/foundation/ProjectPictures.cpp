/*
 * Loads the program's pictures from its resource folder and caches them in one map, keyed by
 * accessor name. Each public accessor passes its name and file name to Accessor, which returns the
 * cached image or fills the slot through OpenResourcePicture. That function registers the
 * compiled-in resources before it reads. The map has no lock, so calls must stay on one thread.
 */
#include "foundation/ProjectPictures.h"

#include "foundation/ProjectPicturesState.h"
#include "platform/BundleInspector.h"

#include <QDir>
#include <QHash>
#include <QImageReader>

// Outside any namespace, as the resource system asks.
static void InitPictureResources()
{
    // The macro declares the generated initialiser on the spot. Inside a namespace that
    // declaration would name a function that does not exist, and linking would fail.
    Q_INIT_RESOURCE(pictures);
}

namespace ProjectPictures::Detail {

QHash<QString, CachedPicture>& Caches()
{
    // Built on the first call, so it is ready even for a caller that runs during static
    // initialisation.
    static QHash<QString, CachedPicture> caches;
    return caches;
}

} // namespace ProjectPictures::Detail

namespace {

using ProjectPictures::Detail::CachedPicture;
using ProjectPictures::Detail::Caches;

// The name is the cache key, so it must be unique: two accessors with the same name would share a
// slot and both give whichever file was loaded first.
QImage Accessor(const char* name, const char* fileName)
{
    // operator[] adds an empty slot on first use. The reference holds only until the map grows or
    // is cleared, so nothing called below may ask for another picture.
    CachedPicture& slot = Caches()[QLatin1String(name)];
    if (!slot.Ran) {
        slot.Ran = true;
        slot.Cache = QImage();
    }
    // The image is tested, not Ran, so a load that failed is tried again at the next call.
    if (slot.Cache.isNull()) {
        slot.Cache = ProjectPictures::OpenResourcePicture(QLatin1String(fileName));
    }
    // QImage shares its pixels until written to, so the copy is cheap and a caller that paints on
    // it leaves the cached picture as it was.
    return slot.Cache;
}

} // namespace

namespace ProjectPictures {

void InitResources()
{
    // A static local is initialised once, so later calls skip the registration.
    static const bool done = [] {
        InitPictureResources();
        return true;
    }();
    Q_UNUSED(done);
}

QImage OpenResourcePicture(const QString& fileName)
{
    // Must come before the read, because a path under ":/" can be opened only once its resource is
    // registered.
    InitResources();
    const QString folder = Platform::Bundles().ApplicationResourcesFolder();
    // An empty folder would make QDir mean the current directory, and the file would be looked up
    // there.
    if (folder.isEmpty()) {
        return QImage();
    }
    QImageReader reader(QDir(folder).filePath(fileName));
    // A failed read gives a null image, on which setting the ratio below does nothing.
    QImage picture = reader.read();
    // Which accessor gives an image tells its density; the reader's guess
    // from an "@2x" name would make the pair count it twice.
    picture.setDevicePixelRatio(1.0);
    return picture;
}

} // namespace ProjectPictures

// clang-format off
QImage picMenuIconApp64px() { return Accessor("picMenuIconApp64px", "picMenuIconApp64px.png"); }
QImage picAppIcon() { return Accessor("picAppIcon", "picAppIcon.png"); }
// The accessor leaves out the "@" of the file name. Both densities have slots of their own, so
// asking for one does not load the other.
QImage picAppIcon2x() { return Accessor("picAppIcon2x", "picAppIcon@2x.png"); }
QImage picAppIcon128px() { return Accessor("picAppIcon128px", "picAppIcon128px.png"); }
QImage picAppIcon128px2x() { return Accessor("picAppIcon128px2x", "picAppIcon128px@2x.png"); }
QImage picValidYes() { return Accessor("picValidYes", "picValidYes.png"); }
QImage picValidYes2x() { return Accessor("picValidYes2x", "picValidYes@2x.png"); }
QImage picValidNo() { return Accessor("picValidNo", "picValidNo.png"); }
QImage picValidNo2x() { return Accessor("picValidNo2x", "picValidNo@2x.png"); }
QImage picReportReceived128px() { return Accessor("picReportReceived128px", "picReportReceived128px.png"); }
QImage picReportReceived128px2x() { return Accessor("picReportReceived128px2x", "picReportReceived128px@2x.png"); }
QImage picBugReporterContactUs64px()
{
    return Accessor("picBugReporterContactUs64px", "picBugReporterContactUs64px.png");
}
QImage picBugReporterContactUs64px2x()
{
    return Accessor("picBugReporterContactUs64px2x", "picBugReporterContactUs64px@2x.png");
}
QImage picBugReporterSendLogs64px()
{
    return Accessor("picBugReporterSendLogs64px", "picBugReporterSendLogs64px.png");
}
QImage picBugReporterSendLogs64px2x()
{
    return Accessor("picBugReporterSendLogs64px2x", "picBugReporterSendLogs64px@2x.png");
}
QImage picBugReporterCrashed64px() { return Accessor("picBugReporterCrashed64px", "picBugReporterCrashed64px.png"); }
QImage picBugReporterCrashed64px2x()
{
    return Accessor("picBugReporterCrashed64px2x", "picBugReporterCrashed64px@2x.png");
}
QImage picReportABug() { return Accessor("picReportABug", "picReportABug.png"); }
QImage picReportABug2x() { return Accessor("picReportABug2x", "picReportABug@2x.png"); }
QImage imgDarkCheckboxCheckedNormal()
{
    return Accessor("imgDarkCheckboxCheckedNormal", "imgDarkCheckboxCheckedNormal.png");
}
QImage imgDarkCheckboxCheckedNormal2x()
{
    return Accessor("imgDarkCheckboxCheckedNormal2x", "imgDarkCheckboxCheckedNormal@2x.png");
}
// The capital C of "UnChecked" belongs to the file name too, and resource paths are
// case-sensitive.
QImage imgDarkCheckboxUnCheckedNormal()
{
    return Accessor("imgDarkCheckboxUnCheckedNormal", "imgDarkCheckboxUnCheckedNormal.png");
}
QImage imgDarkCheckboxUnCheckedNormal2x()
{
    return Accessor("imgDarkCheckboxUnCheckedNormal2x", "imgDarkCheckboxUnCheckedNormal@2x.png");
}
QImage picFlatCheckboxOn() { return Accessor("picFlatCheckboxOn", "picFlatCheckboxOn.png"); }
QImage picFlatCheckboxOn2x() { return Accessor("picFlatCheckboxOn2x", "picFlatCheckboxOn@2x.png"); }
QImage picFlatCheckboxOff() { return Accessor("picFlatCheckboxOff", "picFlatCheckboxOff.png"); }
QImage picFlatCheckboxOff2x() { return Accessor("picFlatCheckboxOff2x", "picFlatCheckboxOff@2x.png"); }
QImage picBorderlessResizer() { return Accessor("picBorderlessResizer", "picBorderlessResizer.png"); }
QImage picBorderlessResizer2x() { return Accessor("picBorderlessResizer2x", "picBorderlessResizer@2x.png"); }
QImage picToolbarExportModern() { return Accessor("picToolbarExportModern", "picToolbarExportModern.png"); }
QImage picToolbarExportModern2x() { return Accessor("picToolbarExportModern2x", "picToolbarExportModern@2x.png"); }
QImage picToolbarDeleteModern() { return Accessor("picToolbarDeleteModern", "picToolbarDeleteModern.png"); }
QImage picToolbarDeleteModern2x() { return Accessor("picToolbarDeleteModern2x", "picToolbarDeleteModern@2x.png"); }
QImage picToolbarGeneralModern() { return Accessor("picToolbarGeneralModern", "picToolbarGeneralModern.png"); }
QImage picToolbarGeneralModern2x()
{
    return Accessor("picToolbarGeneralModern2x", "picToolbarGeneralModern@2x.png");
}
QImage picToolbarSoftwareUpdateModern()
{
    return Accessor("picToolbarSoftwareUpdateModern", "picToolbarSoftwareUpdateModern.png");
}
QImage picToolbarSoftwareUpdateModern2x()
{
    return Accessor("picToolbarSoftwareUpdateModern2x", "picToolbarSoftwareUpdateModern@2x.png");
}
QImage picToolbarDebugModern() { return Accessor("picToolbarDebugModern", "picToolbarDebugModern.png"); }
// A new picture needs a function here, its declaration in the header and its file among the
// resources. A misspelt file name still compiles and shows only as a null image.
QImage picToolbarDebugModern2x() { return Accessor("picToolbarDebugModern2x", "picToolbarDebugModern@2x.png"); }
// clang-format on
