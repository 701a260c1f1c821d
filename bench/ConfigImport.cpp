// Decoding, checking, resolving and previewing a configuration file of 1 MiB
// with 1,000 items (700 pins on real desktop entries, folders and missing
// applications, and 300 exclusions), against Qt's JSON reader on the same
// bytes.
#include "catalog/ApplicationCatalog.h"
#include "catalog/CatalogImport.h"
#include "configimport/MenuConfigurationDocument.h"
#include "configimport/MenuConfigurationTransfer.h"
#include "support/BenchRatio.h"
#include "support/DesktopEntries.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// One configuration text, built on first use, serves both benchmarks, so the import and Qt's
// reader are timed on identical bytes. The import side decodes the text and hands the result to
// the catalogue for a preview, while the other side only parses. The folder lives as long as the
// text, because the paths in the text point into it.
struct ImportFixture {
    QTemporaryDir Folder;
    QByteArray Text;
};

ImportFixture& PrepareImport()
{
    static ImportFixture* fixture = [] {
        auto* made = new ImportFixture;
        const QString root = made->Folder.path();
        const QString applications = root + QStringLiteral("/applications");
        Bench::UseDesktopDataFolder(root);

        // 256 of these make 768 bytes a label. With 630 labelled pins (all but the 70 separators)
        // that is 483,840 bytes, so labels are a large share of the file.
        const QString label(256, QChar(0x20AC)); // three bytes each in UTF-8
        QJsonArray pins;
        for (int i = 0; i < 700; ++i) {
            QJsonObject pin;
            // The last digit of the index picks the kind: 9 is a separator, 8 a folder, anything
            // else an application. That makes 70 separators, 70 folders and 560 applications.
            if (i % 10 == 9) {
                pin.insert(QStringLiteral("kind"), QStringLiteral("separator"));
                pins.append(pin);
                continue;
            }
            if (i % 10 == 8) {
                const QString folder = root + QStringLiteral("/folders/F%1").arg(i);
                QDir().mkpath(folder);
                pin.insert(QStringLiteral("kind"), QStringLiteral("folder"));
                pin.insert(QStringLiteral("path"), folder + QLatin1Char('/'));
                pin.insert(QStringLiteral("label"), label);
                pins.append(pin);
                continue;
            }
            // Every seventh application is not installed here.
            const QString path = i % 7 == 0 ? applications + QStringLiteral("/gone%1.desktop").arg(i)
                                            : Bench::WriteDesktopEntry(applications, i);
            pin.insert(QStringLiteral("kind"), QStringLiteral("application"));
            pin.insert(QStringLiteral("bundleIdentifier"), QStringLiteral("org.example.App%1.desktop").arg(i));
            pin.insert(QStringLiteral("path"), path);
            pin.insert(QStringLiteral("label"), label);
            pins.append(pin);
        }
        QJsonArray exclusions;
        // Starts where the pins stop, so no exclusion shares an identifier or a desktop entry with
        // a pin.
        for (int i = 700; i < 1000; ++i) {
            QJsonObject exclusion;
            exclusion.insert(QStringLiteral("bundleIdentifier"), QStringLiteral("org.example.App%1.desktop").arg(i));
            exclusion.insert(QStringLiteral("path"), Bench::WriteDesktopEntry(applications, i));
            exclusions.append(exclusion);
        }
        // Loaded once every entry is written, so no reload of the index runs
        // while the import is measured.
        ApplicationCatalog::Load();
        QJsonObject envelope;
        envelope.insert(QStringLiteral("format"), QStringLiteral("com.brenvikapps.vantrel.menu-configuration"));
        envelope.insert(QStringLiteral("version"), 2);
        envelope.insert(QStringLiteral("pins"), pins);
        envelope.insert(QStringLiteral("exclusions"), exclusions);
        made->Text = QJsonDocument(envelope).toJson(QJsonDocument::Indented);
        // Filled up to the limit with trailing blanks.
        made->Text.append(QByteArray(MenuConfigurationTransfer::kMaximumBytes - made->Text.size(), ' '));
        return made;
    }();
    return *fixture;
}

void BM_ImportPreview(benchmark::State& state)
{
    const ImportFixture& fixture = PrepareImport();
    for (auto _ : state) {
        const auto document = MenuConfigurationTransfer::Decode(fixture.Text);
        const auto preview = ApplicationCatalog::BuildImportPreview(document);
        if (!preview) {
            // Either step can be the one that failed, so both error texts are joined.
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError(qPrintable(MenuConfigurationTransfer::LastError() + ApplicationCatalog::LastError()));
            break;
        }
        benchmark::DoNotOptimize(preview);
    }
}

void BM_QtJsonReader(benchmark::State& state)
{
    const ImportFixture& fixture = PrepareImport();
    for (auto _ : state) {
        // Parsing alone, with no check of format or items and no look at the disk.
        benchmark::DoNotOptimize(QJsonDocument::fromJson(fixture.Text));
    }
}

} // namespace

BENCHMARK(BM_ImportPreview)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtJsonReader)->Unit(benchmark::kMillisecond);
VANTREL_RATIO(BM_ImportPreview, BM_QtJsonReader, 20.0);
