// Saves on a really full file system: run as "unshare -rm FullDiskSaves
// <empty folder> <scenario>", it mounts a small tmpfs on the folder, fills it
// and saves through the program's real writers. It prints what it found as
// "name=value" lines for the test to compare; exit status 2 when the file
// system cannot be made (the test skips then).
//
//   preferences: pins written whole, then a start (which keeps a copy) and
//                changes in the menu on the full disk, space freed, a change
//                saved, full again, and a fresh load.
//   unreadable:  pins written whole and kept by a start, then the file
//                broken; a start that saves on the full disk, space freed,
//                two more starts.
//   writers:     every way the program writes a file, each replacing a file
//                on the full disk.
#include "catalog/ApplicationCatalog.h"
#include "core/CorePreferences.h"
#include "core/PreferenceKeys.h"
#include "core/SettingsSaveNotice.h"
#include "core/UserMessage.h"
#include "files/FileItemSave.h"
#include "platform/PreferenceDomain.h"
#include "platform/ProductIdentity.h"
#include "platform/WholeFileWriter.h"
#include "platform/linux/PlistPreferenceDomain.h"
#include "platform/linux/PosixFileSystem.h"

#include "FullDiskFiller.h"
#include <QCoreApplication>
#include <QDir>

#include <QFile>
#include <QTextStream>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

using Platform::PlistValue;

constexpr int kPins = 40;

QTextStream& Out()
{
    static QTextStream out(stdout);
    return out;
}

void Report(const QString& name, const QString& value)
{
    Out() << name << '=' << value << Qt::endl;
}

void Report(const QString& name, qint64 value)
{
    Report(name, QString::number(value));
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using FullDiskFiller::Fill;
using FullDiskFiller::Free;

PlistValue Text(const QString& text)
{
    return PlistValue::FromString(text);
}

PlistValue Pin(int n)
{
    const QString name = QStringLiteral("Editor %1").arg(n);
    return PlistValue::FromDictionary({{QStringLiteral("id"), Text(QStringLiteral("pin:%1").arg(n))},
                                       {QStringLiteral("kind"), Text(QStringLiteral("app"))},
                                       {QStringLiteral("path"), Text(QStringLiteral("/Apps/%1.app").arg(name))},
                                       {QStringLiteral("title"), Text(name)},
                                       {QStringLiteral("bookmark"), Text(QString())},
                                       {QStringLiteral("label"), Text(QString())},
                                       {QStringLiteral("bundleID"), Text(QStringLiteral("org.example.e%1").arg(n))}});
}

// The pins a preference file holds; -1 when it cannot be read.
int PinsIn(const QByteArray& bytes)
{
    const PlistValue root = PlistValue::FromXML(bytes);
    if (root.GetKind() != PlistValue::Kind::Dictionary) {
        return -1;
    }
    const PlistValue envelope = root.Entries().value(ApplicationCatalog::kConfigurationKey);
    return int(envelope.Entries().value(QStringLiteral("pins")).Items().size());
}

// Counts the sentences the program would show and keeps the last.
class CountedMessages : public MessageService {
public:
    CountedMessages(int& count, QString& last)
        : mCount(count)
        , mLast(last)
    {
    }
    void Show(const QString& text) override
    {
        ++mCount;
        mLast = text;
    }
    bool Ask(const Question&) override { return false; }

private:
    int& mCount;
    QString& mLast;
};

// A start of the program: a store that reads the file afresh. The copy it
// keeps is written on a worker; read it only after FinishKeeping.
Platform::Linux::PlistPreferenceDomain& Start(const QString& config)
{
    auto domain = std::make_unique<Platform::Linux::PlistPreferenceDomain>(config);
    Platform::Linux::PlistPreferenceDomain& started = *domain;
    Platform::ServiceSlot<Platform::PreferenceDomain>::Install(std::move(domain));
    ApplicationCatalog::Load();
    return started;
}

// A start that writes, as each start sets the first-use date again (here
// one the file does not hold yet) and synchronises; whether that was saved.
bool StartAndSave(const QString& config)
{
    Start(config);
    Platform::Preferences().SetValue(PreferenceKeys::FirstUseDate.Name,
                                     PlistValue::FromString(QStringLiteral("2026-12-19T10:00:00Z")),
                                     ProductIdentity::BundleIdentifier());
    return CorePreferences::SynchronizeDomain(QString(), false, true);
}

// The pins, written whole while there is room; whether they were.
bool SeedPins(const QString& config)
{
    Platform::ServiceSlot<Platform::PreferenceDomain>::Install(
        std::make_unique<Platform::Linux::PlistPreferenceDomain>(config));
    QList<PlistValue> pins;
    for (int n = 1; n <= kPins; ++n) {
        pins << Pin(n);
    }
    Platform::Preferences().SetValue(ApplicationCatalog::kSchemaKey, PlistValue::FromReal(3),
                                     ProductIdentity::BundleIdentifier());
    Platform::Preferences().SetValue(ApplicationCatalog::kConfigurationKey,
                                     PlistValue::FromDictionary(
                                         {{QStringLiteral("schema"), PlistValue::FromReal(3)},
                                          {QStringLiteral("pins"), PlistValue::FromArray(pins)},
                                          {QStringLiteral("exclusions"), PlistValue::FromArray({})}}),
                                     ProductIdentity::BundleIdentifier());
    return CorePreferences::SynchronizeDomain(QString(), false, true);
}

QString PreferenceFile(const QString& config)
{
    return config + QLatin1Char('/') + ProductIdentity::BundleIdentifier() + QStringLiteral(".plist");
}

int Preferences(const QString& folder)
{
    const QString config = folder + QStringLiteral("/config");
    const QString file = PreferenceFile(config);
    const QString kept = file + QStringLiteral(".last-good");
    int messages = 0;
    QString message;
    UserMessage::Install(std::make_shared<CountedMessages>(messages, message));

    Report(QStringLiteral("seeded"), SeedPins(config) ? 1 : 0);

    // A start keeps a copy; a change then makes the file differ from it.
    Start(config);
    ApplicationCatalog::RenamePin(QStringLiteral("pin:1"), QStringLiteral("First"));
    Platform::Linux::PlistPreferenceDomain& second = Start(config);
    ApplicationCatalog::RenamePin(QStringLiteral("pin:2"), QStringLiteral("Second"));
    second.FinishKeeping();
    const QByteArray keptBefore = Read(kept);
    Report(QStringLiteral("keptBeforePins"), PinsIn(keptBefore));

    // Full: a start tries to keep the newer file as its copy, then two
    // changes in the menu are saved.
    Fill(folder);
    Platform::Linux::PlistPreferenceDomain& full = Start(config);
    ApplicationCatalog::RenamePin(QStringLiteral("pin:3"), QStringLiteral("Third"));
    Report(QStringLiteral("fullError"), ApplicationCatalog::LastError());
    ApplicationCatalog::RenamePin(QStringLiteral("pin:4"), QStringLiteral("Fourth"));
    QCoreApplication::processEvents();
    full.FinishKeeping();
    Report(QStringLiteral("fullFilePins"), PinsIn(Read(file)));
    Report(QStringLiteral("fullKeptPins"), PinsIn(Read(kept)));
    Report(QStringLiteral("keptUnchanged"), Read(kept) == keptBefore ? 1 : 0);
    Report(QStringLiteral("messagesWhileFull"), messages);
    Report(QStringLiteral("message"), message);
    Report(QStringLiteral("leftovers"), QDir(config).entryList(QDir::Files | QDir::Hidden).size());

    // Room again: the next change saves every change kept in memory.
    Free(folder);
    ApplicationCatalog::RenamePin(QStringLiteral("pin:5"), QStringLiteral("Fifth"));
    QCoreApplication::processEvents();
    Report(QStringLiteral("messagesAfterSave"), messages);

    // Full again after a success: told once more.
    Fill(folder);
    ApplicationCatalog::RenamePin(QStringLiteral("pin:6"), QStringLiteral("Sixth"));
    QCoreApplication::processEvents();
    Report(QStringLiteral("messagesAfterRefill"), messages);
    Report(QStringLiteral("refillFilePins"), PinsIn(Read(file)));

    // The next start, with room.
    Free(folder);
    Start(config);
    Report(QStringLiteral("loadError"), ApplicationCatalog::LastError());
    const PlistValue loaded = Platform::Preferences().CopyValue(ApplicationCatalog::kConfigurationKey,
                                                                ProductIdentity::BundleIdentifier());
    int labelled = 0;
    for (const PlistValue& pin : loaded.Entries().value(QStringLiteral("pins")).Items()) {
        labelled += pin.Entries().value(QStringLiteral("label")).Text().isEmpty() ? 0 : 1;
    }
    Report(QStringLiteral("loadedPins"), loaded.Entries().value(QStringLiteral("pins")).Items().size());
    Report(QStringLiteral("labelledPins"), labelled);
    Platform::ServiceSlot<Platform::PreferenceDomain>::Install(nullptr);
    Report(QStringLiteral("filePins"), PinsIn(Read(file)));
    Report(QStringLiteral("keptPins"), PinsIn(Read(kept)));
    return 0;
}

int Unreadable(const QString& folder)
{
    const QString config = folder + QStringLiteral("/config");
    const QString file = PreferenceFile(config);
    Report(QStringLiteral("seeded"), SeedPins(config) ? 1 : 0);
    Start(config).FinishKeeping();
    Report(QStringLiteral("keptBeforePins"), PinsIn(Read(file + QStringLiteral(".last-good"))));

    const QByteArray broken("<plist><dict><key>ApplicationMenuConfigurationV2</key><dict><key>pins");
    QFile brokenFile(file);
    brokenFile.open(QIODevice::WriteOnly | QIODevice::Truncate);
    brokenFile.write(broken);
    brokenFile.close();

    // Full: the start cannot save, and the broken file stays where it is.
    Fill(folder);
    Report(QStringLiteral("fullSaved"), StartAndSave(config) ? 1 : 0);
    Report(QStringLiteral("fullFileBroken"), Read(file) == broken ? 1 : 0);

    // Room again, and two more starts.
    Free(folder);
    Report(QStringLiteral("saved"), StartAndSave(config) && StartAndSave(config) ? 1 : 0);
    const PlistValue loaded = Platform::Preferences().CopyValue(ApplicationCatalog::kConfigurationKey,
                                                                ProductIdentity::BundleIdentifier());
    Report(QStringLiteral("loadedPins"), loaded.Entries().value(QStringLiteral("pins")).Items().size());
    Platform::ServiceSlot<Platform::PreferenceDomain>::Install(nullptr);
    Report(QStringLiteral("filePins"), PinsIn(Read(file)));
    Report(QStringLiteral("keptPins"), PinsIn(Read(file + QStringLiteral(".last-good"))));
    Report(QStringLiteral("keptAside"), Read(file + QStringLiteral(".unreadable")) == broken ? 1 : 0);
    Report(QStringLiteral("files"), QDir(config).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(u' '));
    return 0;
}

int Writers(const QString& folder)
{
    Platform::ServiceSlot<Platform::FileSystem>::Install(
        std::make_unique<Platform::Linux::PosixFileSystem>(ProductIdentity::Name()));
    const QByteArray old(3000, 'o');
    // Under the toolkit's write buffer, where a failed write went unseen.
    const QByteArray longer(5000, 'n');
    struct Writer {
        const char* name;
        std::function<bool(const QString& path)> write;
    };
    const Writer writers[] = {
        {"whole", [&](const QString& path) { return Platform::WriteFileWhole(path, longer).Written(); }},
        {"streamed",
         [&](const QString& path) {
             Platform::WholeFileWriter writer(path);
             if (!writer.Open()) {
                 return false;
             }
             for (int i = 0; i < 5; ++i) {
                 writer.Write(longer.left(1000));
             }
             return writer.Commit().Written();
         }},
        {"safeSave",
         [&](const QString& path) {
             return FileItems::SaveInfoToFile(QFileInfo(path), QString::fromLatin1(longer), false, true);
         }},
    };
    for (const Writer& writer : writers) {
        const QString path = folder + QStringLiteral("/") + QString::fromLatin1(writer.name) + QStringLiteral(".txt");
        Free(folder);
        QFile seed(path);
        seed.open(QIODevice::WriteOnly);
        seed.write(old);
        seed.close();
        Fill(folder);
        const bool saved = writer.write(path);
        const QByteArray after = Read(path);
        Report(QString::fromLatin1(writer.name),
               QStringLiteral("saved:%1 whole:%2").arg(saved ? 1 : 0).arg(after == old ? 1 : 0));
    }
    Free(folder);
    Report(QStringLiteral("leftovers"), QDir(folder).entryList(QDir::Files | QDir::Hidden).size() - 3);
    // A crash report never appears cut short.
    Fill(folder);
    const Platform::FileWriteOutcome report = Platform::WriteFileWhole(folder + QStringLiteral("/report.txt"), longer,
                                                                       Platform::WholeFileWriter::Mode::NewOnly, 0600);
    Report(QStringLiteral("newOnly"), QStringLiteral("full:%1 exists:%2")
                                          .arg(report.DiskFull() ? 1 : 0)
                                          .arg(QFile::exists(folder + QStringLiteral("/report.txt")) ? 1 : 0));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        return 64;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (::mount("tmpfs", argv[1], "tmpfs", 0, "size=96k") != 0) {
        Out() << "mount: " << QString::fromLocal8Bit(std::strerror(errno)) << Qt::endl;
        return 2;
    }
    const QString scenario = QString::fromLocal8Bit(argv[2]);
    const int status = scenario == QLatin1String("preferences")  ? Preferences(folder)
                       : scenario == QLatin1String("unreadable") ? Unreadable(folder)
                                                                 : Writers(folder);
    ::umount(argv[1]);
    return status;
}
