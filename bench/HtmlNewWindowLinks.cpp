// Marking the links of a page that ask for a new window, on pages of 1 and
// 10 million characters: one of links (about 200,000 at 10 million, every
// other one for a new window) and one of a single link tag with millions of
// attributes. The floor is the least a marker does: a copy of the same page
// with a text put before every link address, found by QStringView::indexOf.
// The time grows with the page as the floor's does: linear, whatever the
// page holds: the cost of a million characters is the same at both sizes.
#include "controls/html/HtmlNewWindowLinks.h"
#include "support/BenchRatio.h"

#include <QString>

namespace {

constexpr long kSmall = 1;
constexpr long kLarge = 10;

QString LinksPage(qsizetype characters)
{
    QString page;
    page.reserve(characters + 256);
    for (int i = 0; page.size() < characters; ++i) {
        page += QStringLiteral("<p>Change %1: <a href=\"https://example.org/notes/%1\" target=\"_blank\">the notes</a> "
                               "and <a href=\"https://example.org/more/%1\">more</a>.</p>")
                    .arg(i);
    }
    return page;
}

QString OneTagPage(qsizetype characters)
{
    QString page = QStringLiteral("<p><a href=\"https://example.org/one\"");
    page.reserve(characters + 256);
    while (page.size() < characters) {
        page += QStringLiteral(" d");
    }
    return page + QStringLiteral(" target=\"_blank\">one tag</a></p>");
}

// The pages by shape and size in millions of characters, made once.
const QString& Page(bool links, long millions)
{
    static QString pages[2][2];
    QString& page = pages[links ? 1 : 0][millions == kLarge ? 1 : 0];
    if (page.isEmpty()) {
        const qsizetype characters = qsizetype(millions) * 1000 * 1000;
        page = links ? LinksPage(characters) : OneTagPage(characters);
    }
    return page;
}

void Mark(benchmark::State& state, bool links)
{
    const QString& page = Page(links, state.range(0));
    for (auto _ : state) {
        const QString marked = HtmlNewWindowLinks::Mark(page);
        if (marked.size() <= page.size()) {
            state.SkipWithError("no link was marked");
            break;
        }
        benchmark::DoNotOptimize(marked.constData());
    }
}

void Floor(benchmark::State& state, bool links)
{
    const QString& page = Page(links, state.range(0));
    const QString address = QStringLiteral("href=\"");
    const QString scheme = QStringLiteral("x-vantrel-new-window:");
    // One buffer for every copy: where a fresh one's memory comes from
    // changes from run to run far more than the copy's time.
    QString copy;
    copy.reserve(page.size() + page.size() / 4);
    for (auto _ : state) {
        const QStringView text(page);
        copy.resize(0);
        qsizetype copied = 0;
        for (qsizetype at = text.indexOf(address); at >= 0; at = text.indexOf(address, copied)) {
            const qsizetype value = at + address.size();
            copy += text.sliced(copied, value - copied);
            copy += scheme;
            copied = value;
        }
        copy += text.sliced(copied);
        benchmark::DoNotOptimize(copy.constData());
    }
}

void BM_MarkLinks(benchmark::State& state)
{
    Mark(state, true);
}
void BM_MarkOneTag(benchmark::State& state)
{
    Mark(state, false);
}
void BM_FloorLinks(benchmark::State& state)
{
    Floor(state, true);
}
void BM_FloorOneTag(benchmark::State& state)
{
    Floor(state, false);
}

// The median of the repetitions; the work and its floor take turns.
void EachSize(benchmark::internal::Benchmark* bench)
{
    bench->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(BM_MarkLinks)->Apply(EachSize);
BENCHMARK(BM_FloorLinks)->Apply(EachSize);
BENCHMARK(BM_MarkOneTag)->Apply(EachSize);
BENCHMARK(BM_FloorOneTag)->Apply(EachSize);
static const bool gGoalsRegistered = [] {
    // A page of links costs a few copies of it; the tag of millions of
    // attributes more, each attribute being read as Qt reads it.
    Bench::AddRatio("BM_MarkLinks/10", "BM_FloorLinks/10", 10.0);
    Bench::AddRatio("BM_MarkOneTag/10", "BM_FloorOneTag/10", 40.0);
    // Linear: a million characters costs as much on the page ten times as long.
    Bench::AddCostPerItem("BM_MarkLinks", kSmall, kLarge, 1.5);
    Bench::AddCostPerItem("BM_MarkOneTag", kSmall, kLarge, 1.5);
    // The floor's own growth, shown beside: copies of ten million characters
    // leave the processor's caches.
    Bench::AddGrowth("BM_MarkLinks", "BM_FloorLinks", {kSmall, kLarge}, 0);
    Bench::AddGrowth("BM_MarkOneTag", "BM_FloorOneTag", {kSmall, kLarge}, 0);
    return true;
}();
