#pragma once

#include "trayicon/TrayIconChoice.h"
#include "trayicon/TrayIconImage.h"

#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;
class TrayIconHost;

namespace Platform {
class PlistValue;
}

// The tray icon the user chose: the choice and its record "MenuBarIcon"
// in the preferences, its rendering to fit the tray, the tray's own image
// of it, previews, the quick choices and the custom picture. A broken rule
// raises RuntimeException with one sentence for the user. Main thread only.
namespace TrayIconController {

// ---- The choice and its record ----------------------------------------------------

TrayIconChoiceRef DefaultChoice();
// Raises with the first broken rule's sentence.
void ValidateChoice(const TrayIconChoice* choice);
// A stored value as a validated choice, or raises.
TrayIconChoiceRef ChoiceFromRecord(const QVariant& stored);
// The dictionary has exactly these keys, compared byte for byte.
bool ExactKeys(const QVariant& dictionary, const QStringList& keys);
// One text field of the record, or raises.
QString ReadString(const QVariantMap& dictionary, const QString& key, qint64 maximumBytes);
// The number of scalars of a short one-line label; -1 when it is none.
int UTF8ScalarCount(const QString& text);
int UTF8ScalarCount(const QByteArray& utf8);
[[noreturn]] void InvalidSetting(const QString& sentence);

// ---- The icon in the tray -------------------------------------------------------------

// Not owned: it outlives every status item. Null puts back the base, which
// has no icon.
void InstallHost(TrayIconHost* host);
TrayIconHost& Host();

// ---- Geometry of the tray ----------------------------------------------------------

double StatusIconPoints();
double StatusTextWidthLimit();

// ---- Rendering --------------------------------------------------------------------------

// Null where the choice cannot be drawn on this system; raises for a
// failure of the drawing itself.
TrayIconImageRef NativeForChoice(const TrayIconChoice* choice, double size);
TrayIconImageRef DefaultImage(double size);
// Starts drawing the default image's symbol on a worker, for the first
// DefaultImage of that size.
void PrepareDefaultImage(double size);
void FitSymbol(TrayIconImage* image, double size);
bool TextUsesColor(const QString& text);
TrayIconImageRef TextImage(const QString& text, bool keepColours, double size);
TrayIconImageRef InkFittedImage(const TrayIconImage* image, double size);
// The drawn part of a working bitmap (32-bit with alpha), cropped with one
// pixel to spare and sized to the height and width limit (0: the height).
TrayIconImageRef ImageFromInkBitmap(const QImage& bitmap, bool isTemplate, double height, double widthLimit);

// ---- Selection ---------------------------------------------------------------------------

void Load();
bool SelectChoice(const TrayIconChoiceRef& choice);
bool SelectText(const QString& text);
QString StatusText();
QString SelectedID();
QString LastError();
void SetError(const QString& sentence);
// Puts the previous raw value back (none removes the key) and proves it.
bool RestoreRawPreference(const Platform::PlistValue& previous);

// ---- The tray's image ----------------------------------------------------------------

TrayIconImageRef CurrentImage(const TrayIconImageRef& fallback);
void RefreshAppearance();
void StatusGeometryChanged();
void RefreshStatusGeometry();
void CancelGeometryRefresh();

// ---- Previews and quick choices ---------------------------------------------------

// A square picture of ceiling(2 x size) pixels, shown at size points on a
// double-resolution screen; null for none.
QImage Preview(const TrayIconChoice* choice, double size);
QList<TrayIconChoiceRef> QuickChoices();
// The value a stored quick choice stands for now: a picture an earlier
// version offered in that place becomes the one offered there today.
QString QuickChoiceValue(const QString& id, const QString& value);
QString SelectedKind();
QString SelectedText();

// ---- Custom picture ------------------------------------------------------------------

bool ChooseCustomImage(QWidget* owner);
bool OwnerIsAvailable(QWidget* owner);
// Raises with a sentence for the user.
QByteArray ReadImageBytes(const QFileInfo& file);
QString NormalizedCustomPNG(const QByteArray& bytes);

} // namespace TrayIconController
