// A web notice of 0.9 MB, just under the reply cap, shown the way the program
// shows one (the feed read, the notice window opened, its viewer filled and
// laid out), against laying out the notice's text in a plain QPlainTextEdit
// of the same size. What counts is the longest stretch the main thread is
// held at a time, from the call until the whole page is in and laid out:
// that is how long the program cannot answer the user.
#include "controls/html/HtmlViewer.h"
#include "core/CorePreferences.h"
#include "core/HttpClient.h"
#include "platform/Backends.h"
#include "support/BenchRatio.h"
#include "support/DrainEvents.h"
#include "update/WebNoticeWindow.h"
#include "update/WebNotices.h"
#include "windows/WindowBase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr qsizetype kNoticeBytes = 900 * 1024;
constexpr double kGoalMs = 100;
const QString kLastWords = QStringLiteral("The end of the notice.");

// The shapes of notice measured: paragraphs, lists and links as a maker's
// notice has them, and one paragraph of words as long as the whole notice.
enum Shape : int { kParagraphs = 0, kOneParagraph = 1 };
const char* const kShapeNames[] = {"paragraphs", "one paragraph"};

QString NoticeHtml(int shape)
{
    QString html;
    html.reserve(kNoticeBytes + 4096);
    if (shape == kOneParagraph) {
        html += QStringLiteral("<p>");
        for (int i = 0; html.size() < kNoticeBytes - 1024; ++i) {
            html +=
                QStringLiteral("The folder menus open faster in change %1, <b>and</b> pins are found again. ").arg(i);
        }
        html += kLastWords + QStringLiteral("</p>");
        return html;
    }
    for (int i = 0; html.size() < kNoticeBytes - 1024; ++i) {
        html += QStringLiteral("<h3>Change %1</h3><p>The folder menus open faster, and a pinned application that "
                               "moved is found again at its new place. <b>Preferences</b> keep the column widths "
                               "you chose, and <a href=\"https://example.org/notes/%1\">the notes</a> say more.</p>"
                               "<ul><li>Fixed a crash when a window closed during a refresh.</li><li>Long titles are "
                               "cut with an ellipsis instead of overflowing the menu.</li></ul>")
                    .arg(i);
    }
    html += QStringLiteral("<p>") + kLastWords + QStringLiteral("</p>");
    return html;
}

struct Notice {
    QString Html;      // the notice as the site sends it
    QString PlainText; // what the notice reads, for the plain reference
};

// The feed with the notice under a number of its own: a closed notice is
// not shown again.
QString Feed(const Notice& notice, int id)
{
    return QStringLiteral("<notices><latestnotice><UUID>%1</UUID><message><![CDATA[").arg(id) + notice.Html
           + QStringLiteral("]]></message></latestnotice></notices>");
}

const Notice& TheNotice(int shape)
{
    static const bool ready = [] {
        Platform::InstallSimulatedBackends();
        CorePreferences::Load();
        return true;
    }();
    static Notice notices[2];
    if (ready && notices[shape].Html.isEmpty()) {
        notices[shape].Html = NoticeHtml(shape);
        notices[shape].PlainText = QTextDocumentFragment::fromHtml(notices[shape].Html).toPlainText();
    }
    return notices[shape];
}

struct Stretches {
    double LongestMs = 0;
    double TotalMs = 0;
};

// Runs start, then the event loop until done holds and nothing has held the
// thread for a while (the text layouts go on in timer steps); times the
// call and each pass of the loop.
Stretches Measure(const std::function<void()>& start, const std::function<bool()>& done)
{
    Stretches stretches;
    QElapsedTimer stretch;
    stretch.start();
    start();
    stretches.LongestMs = stretches.TotalMs = double(stretch.nsecsElapsed()) / 1e6;
    QElapsedTimer quiet;
    quiet.start();
    QElapsedTimer overall;
    overall.start();
    // The limit only ends a showing that never completes; a loaded machine
    // with a debug build takes far longer than the goal but finishes.
    while (!(done() && quiet.elapsed() > 80) && overall.elapsed() < 120000) {
        stretch.restart();
        QCoreApplication::processEvents();
        const double ms = double(stretch.nsecsElapsed()) / 1e6;
        stretches.LongestMs = std::max(stretches.LongestMs, ms);
        stretches.TotalMs += ms;
        if (ms > 1) {
            quiet.restart();
        }
    }
    return stretches;
}

// The longest stretch of each showing, by shape, for the lines against the goal.
std::vector<double> gViewerLongest[2];
std::vector<double> gPlainLongest[2];

double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median showing is judged; the worst is shown beside it.
void PrintAgainstGoal()
{
    for (int shape : {kParagraphs, kOneParagraph}) {
        if (gViewerLongest[shape].empty()) {
            continue;
        }
        const double median = Median(gViewerLongest[shape]);
        std::printf("notice of %lld KB in %s, longest main-thread stretch in the program's viewer: median %.1f ms, "
                    "worst %.1f ms (goal at most %.0f ms; a plain QPlainTextEdit: median %.1f ms): %s\n",
                    static_cast<long long>(kNoticeBytes / 1024), kShapeNames[shape], median,
                    *std::max_element(gViewerLongest[shape].begin(), gViewerLongest[shape].end()), kGoalMs,
                    Median(gPlainLongest[shape]), median <= kGoalMs ? "MET" : "NOT MET");
    }
}

const bool gPrinterRegistered = [] {
    std::atexit(PrintAgainstGoal);
    return true;
}();

WebNoticeWindow* OpenNotice()
{
    for (QWidget* window : WindowBase::ApplicationWindows()) {
        if (auto* notice = qobject_cast<WebNoticeWindow*>(window); notice && !notice->ClosedForSure()) {
            return notice;
        }
    }
    return nullptr;
}

bool LastWordsIn(QTextDocument* document)
{
    for (QTextBlock block = document->lastBlock(); block.isValid(); block = block.previous()) {
        if (!block.text().trimmed().isEmpty()) {
            return block.text().contains(kLastWords);
        }
    }
    return false;
}

void BM_NoticeInTheViewer(benchmark::State& state)
{
    const int shape = static_cast<int>(state.range(0));
    const Notice& notice = TheNotice(shape);
    static_assert(kNoticeBytes < HttpClient::kReplyLimitBytes);
    WebNotices notices;
    static int id = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString feed = Feed(notice, ++id);
        state.ResumeTiming();
        const Stretches stretches = Measure([&] { notices.PageReceived(feed); },
                                            [] {
                                                WebNoticeWindow* window = OpenNotice();
                                                return window && LastWordsIn(window->htmlMessage()->document());
                                            });
        state.SetIterationTime(stretches.LongestMs / 1000);
        state.counters["total_ms"] = stretches.TotalMs;
        gViewerLongest[shape].push_back(stretches.LongestMs);
        if (WebNoticeWindow* window = OpenNotice(); !window || !LastWordsIn(window->htmlMessage()->document())) {
            state.SkipWithError("the notice did not show in full");
            // Closed all the same, so the error is what the run reports.
            if (window) {
                window->close();
                Bench::DrainEvents();
            }
            break;
        }
        state.PauseTiming();
        OpenNotice()->close();
        Bench::DrainEvents();
        state.ResumeTiming();
    }
}

void BM_NoticeTextInQPlainTextEdit(benchmark::State& state)
{
    const int shape = static_cast<int>(state.range(0));
    const Notice& notice = TheNotice(shape);
    for (auto _ : state) {
        QPlainTextEdit* view = nullptr;
        const Stretches stretches = Measure(
            [&] {
                view = new QPlainTextEdit();
                view->setReadOnly(true);
                view->resize(658, 446);
                view->setPlainText(notice.PlainText);
                view->show();
            },
            [&] { return LastWordsIn(view->document()); });
        state.SetIterationTime(stretches.LongestMs / 1000);
        state.counters["total_ms"] = stretches.TotalMs;
        gPlainLongest[shape].push_back(stretches.LongestMs);
        state.PauseTiming();
        delete view;
        Bench::DrainEvents();
        state.ResumeTiming();
    }
}

} // namespace

// The median of the repetitions, each one showing of the notice; the two
// sides take turns.
static void EachNoticeShape(benchmark::internal::Benchmark* bench)
{
    bench->Arg(kParagraphs)
        ->Arg(kOneParagraph)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}
BENCHMARK(BM_NoticeInTheViewer)->Apply(EachNoticeShape);
BENCHMARK(BM_NoticeTextInQPlainTextEdit)->Apply(EachNoticeShape);
static const bool gRatiosRegistered = [] {
    Bench::AddRatio("BM_NoticeInTheViewer/0", "BM_NoticeTextInQPlainTextEdit/0", 1.5);
    Bench::AddRatio("BM_NoticeInTheViewer/1", "BM_NoticeTextInQPlainTextEdit/1", 1.5);
    return true;
}();
