// The list box against a bare tree view over a standard item model: filling
// 10,000 rows of 5 cells, sorting them by a text column, and painting one
// screenful of a 10,000-row list. Each is repeated nine times, interleaved,
// and the medians are compared; between two sorts, while the clock is
// stopped, what the event loop would deliver is delivered, so that posted
// events do not pile up through the run and slow whichever side comes later.
#include "support/BenchRatio.h"
#include "support/DrainEvents.h"

#include "controls/sidebarlistbox/SidebarListbox.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QTreeView>

#include <memory>
#include <vector>

namespace {

// Times the list box and a plain tree view on the same work, in pairs of benchmarks that feed the
// ratios at the end. Both sides take their cells from one shared table, made on first use, so
// neither gets easier data. The two builders turn it into a fresh widget for each fill or sort
// iteration and once per paint run, and both paint benchmarks go through one common routine.
constexpr int kRows = 10000;
constexpr int kColumns = 5;
const QSize kScreen(800, 600);

const std::vector<QStringList>& Rows()
{
    // The static is filled by the first call alone, and the fixed seed of 15 gives the same
    // sequence of random numbers in every run.
    static const std::vector<QStringList> rows = [] {
        QRandomGenerator random(15);
        const QStringList words{QStringLiteral("alpha"), QStringLiteral("Bravo"), QStringLiteral("charlie"),
                                QStringLiteral("Delta"), QStringLiteral("echo"),  QStringLiteral("Foxtrot"),
                                QStringLiteral("golf"),  QStringLiteral("Hotel"), QStringLiteral("india")};
        std::vector<QStringList> made;
        made.reserve(kRows);
        for (int r = 0; r < kRows; ++r) {
            QStringList cells;
            cells.append(QStringLiteral("row %1").arg(r));
            // The sort key: two words and a number, shaped like "Bravo golf 417", with capitals
            // and small letters mixed. There are 9 * 9 * 1000 = 81,000 possible texts, so equal
            // keys can occur among the 10,000 rows.
            cells.append(words.at(random.bounded(words.size())) + u' ' + words.at(random.bounded(words.size())) + u' '
                         + QString::number(random.bounded(1000)));
            for (int c = 2; c < kColumns; ++c) {
                cells.append(QString::number(random.bounded(100000)));
            }
            made.push_back(cells);
        }
        return made;
    }();
    return rows;
}

std::unique_ptr<SidebarListbox> FilledList()
{
    auto list = std::make_unique<SidebarListbox>();
    list->SetColumnCount(kColumns);
    list->SetBackgroundStyle(1);
    for (const QStringList& cells : Rows()) {
        list->AddRow(cells);
    }
    return list;
}

// The view doesn't own the model. Members are destroyed in reverse order, so the model goes first
// and the view, still alive, is told of it.
struct StandardView {
    QTreeView View;
    QStandardItemModel Model;
};

std::unique_ptr<StandardView> FilledStandardView()
{
    auto view = std::make_unique<StandardView>();
    view->Model.setColumnCount(kColumns);
    // Attached before the rows arrive, so the view hears of each insertion and that cost counts in
    // the fill.
    view->View.setModel(&view->Model);
    view->View.setRootIsDecorated(false);
    view->View.setUniformRowHeights(true);
    for (const QStringList& cells : Rows()) {
        QList<QStandardItem*> items;
        for (const QString& text : cells) {
            // The model takes ownership of the items with appendRow: 50,000 of them per fill.
            items.append(new QStandardItem(text));
        }
        view->Model.appendRow(items);
    }
    return view;
}

void BM_ListboxFill(benchmark::State& state)
{
    // Makes the shared table before the clock starts; otherwise the first iteration would pay for
    // it.
    Rows();
    for (auto _ : state) {
        // Destroyed at the end of the loop body with the clock running, so the time covers
        // teardown as well as filling.
        auto list = FilledList();
        benchmark::DoNotOptimize(list->RowCount());
    }
}
BENCHMARK(BM_ListboxFill)->Repetitions(9)->Unit(benchmark::kMillisecond);

void BM_StandardViewFill(benchmark::State& state)
{
    Rows();
    for (auto _ : state) {
        auto view = FilledStandardView();
        benchmark::DoNotOptimize(view->Model.rowCount());
    }
}
BENCHMARK(BM_StandardViewFill)->Repetitions(9)->Unit(benchmark::kMillisecond);

void BM_ListboxSort(benchmark::State& state)
{
    for (auto _ : state) {
        // Filling happens off the clock, which is also why the table needs no warming up here.
        state.PauseTiming();
        auto list = FilledList();
        list->SetSortingColumn(1);
        state.ResumeTiming();
        list->Sort();
        state.PauseTiming();
        // Deleted before the drain, and both before the clock resumes, so neither counts as
        // sorting.
        list.reset();
        Bench::DrainEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ListboxSort)->Repetitions(9)->Unit(benchmark::kMillisecond);

void BM_StandardViewSort(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto view = FilledStandardView();
        state.ResumeTiming();
        // Sorts the model at once, though sorting by header clicks was not enabled on the view.
        view->View.sortByColumn(1, Qt::AscendingOrder);
        state.PauseTiming();
        view.reset();
        Bench::DrainEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StandardViewSort)->Repetitions(9)->Unit(benchmark::kMillisecond);

// One screenful drawn into a picture, scrolled to the middle of the list.
void PaintScreens(benchmark::State& state, QAbstractItemView& view)
{
    // Size, show and scroll come before the picture is made, as it takes its size from the
    // laid-out viewport.
    view.resize(kScreen);
    view.show();
    view.scrollTo(view.model()->index(kRows / 2, 0), QAbstractItemView::PositionAtTop);
    QImage screen(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // An untimed first painting, so that one-off work such as filling font caches stays out of the
    // figures.
    view.viewport()->render(&screen);
    for (auto _ : state) {
        view.viewport()->render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    view.hide();
}

void BM_ListboxPaint(benchmark::State& state)
{
    auto list = FilledList();
    // Row 5003, three below the row scrolled to the top, so the page includes a selected row; the
    // standard view gets the same.
    list->SetSelectedRowIndex(kRows / 2 + 3);
    PaintScreens(state, *list);
}
BENCHMARK(BM_ListboxPaint)->Repetitions(9)->Unit(benchmark::kMillisecond);

void BM_StandardViewPaint(benchmark::State& state)
{
    auto view = FilledStandardView();
    view->View.setCurrentIndex(view->Model.index(kRows / 2 + 3, 0));
    PaintScreens(state, view->View);
}
BENCHMARK(BM_StandardViewPaint)->Repetitions(9)->Unit(benchmark::kMillisecond);

} // namespace

VANTREL_RATIO(BM_ListboxFill, BM_StandardViewFill, 1.5);
VANTREL_RATIO(BM_ListboxSort, BM_StandardViewSort, 1.5);
VANTREL_RATIO(BM_ListboxPaint, BM_StandardViewPaint, 1.5);
