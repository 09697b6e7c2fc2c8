// Redrawing the board: the analysis plus repainting all 64 cells, against filling the same
// 64 cells with one colour in the same run, at 100 % and 200 %; the repaint alone, which is what
// a move of the keyboard's cursor costs; and drawing the piece sprites for a zoom (at start-up
// and on the first use of a zoom), against one redraw at 100 %.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <map>
#include <string>

#include "diagram/fen.h"
#include "pieceart.h"
#include "view/boardpainter.h"

using namespace pelmo;

namespace {

// The benchmarks' argument is the zoom in percent.
BoardGeometry atZoom(const benchmark::State& state) { return BoardGeometry{double(state.range(0)) / 100}; }

// What a change of the position costs: its analysis, then every cell.
void BM_BanDrow(benchmark::State& state) {
    BoardPainter painter(atZoom(state));
    Position position;
    Init(position);
    const Options options{.numbers = true, .colours = true};
    for (auto _ : state) {
        painter.draw(position, analyse(position), options);
        benchmark::DoNotOptimize(painter.picture().constBits());
    }
}
BENCHMARK(BM_BanDrow)->Arg(100)->Arg(200)->Repetitions(9)->ReportAggregatesOnly(true);

// What a move of the keyboard's cursor costs: every cell from the analysis already made.
void BM_CursorRepaint(benchmark::State& state) {
    BoardPainter painter(atZoom(state));
    Position position;
    Init(position);
    const Analysis analysis = analyse(position);
    const Options options{.numbers = true, .colours = true};
    int step = 0;
    for (auto _ : state) {
        painter.draw(position, analysis, options, Square::fromIndex(step++ % Square::Count));
        benchmark::DoNotOptimize(painter.picture().constBits());
    }
}
BENCHMARK(BM_CursorRepaint)->Arg(100)->Repetitions(9)->ReportAggregatesOnly(true);

// A busy middle game with six pieces in danger, of both sides, drawn without danger marks (0) and
// with them (1).
void BM_BanDrowDangerMarks(benchmark::State& state) {
    BoardPainter painter;
    const std::optional<Position> position =
        readFen(U"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", Position{});
    Options options{.numbers = true, .colours = true};
    options.dangerMarks = state.range(0) == 1;
    for (auto _ : state) {
        painter.draw(*position, analyse(*position), options);
        benchmark::DoNotOptimize(painter.picture().constBits());
    }
}
BENCHMARK(BM_BanDrowDangerMarks)->Arg(0)->Arg(1)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_FillCellsOneColour(benchmark::State& state) {
    const BoardPainter painter(atZoom(state));
    QImage picture = painter.picture();
    for (auto _ : state) {
        QPainter p(&picture);
        for (const Square square : allSquares) p.fillRect(painter.geometry().cellArea(square), QColor(64, 0, 64));
        p.end();
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_FillCellsOneColour)->Arg(100)->Arg(200)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_DrawPieceSheet(benchmark::State& state) {
    const int block = atZoom(state).px(32);
    for (auto _ : state) benchmark::DoNotOptimize(art::drawPieceSheet(block).constBits());
}
BENCHMARK(BM_DrawPieceSheet)
    ->Arg(100)
    ->Arg(150)
    ->Arg(200)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Keeps the medians so the ratios can be printed after the run.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median") {
                const std::string name = run.run_name.function_name + "/" + run.run_name.args;
                medians[name] = run.GetAdjustedRealTime();
                cpuMedians[name] = run.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
    // In microseconds; negative when the benchmark did not run.
    double median(const std::string& name, const char* zoom) const {
        const auto found = medians.find(name + "/" + zoom);
        return found == medians.end() ? -1 : found->second;
    }
    std::map<std::string, double> medians;
    // Processor time: another job on the machine does not count.
    std::map<std::string, double> cpuMedians;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double draw100 = reporter.median("BM_BanDrow", "100") / 1000;
    for (const char* zoom : {"100", "200"}) {
        const double draw = reporter.median("BM_BanDrow", zoom) / 1000;
        const double fill = reporter.median("BM_FillCellsOneColour", zoom) / 1000;
        if (draw > 0 && fill > 0)
            std::printf("BanDrow at %s %%: median %.1f us = %.2f x filling the 64 cells with one colour (%.1f us)\n",
                        zoom, draw, draw / fill, fill);
    }
    const double cursor = reporter.median("BM_CursorRepaint", "100") / 1000;
    if (cursor > 0 && draw100 > 0)
        std::printf("Cursor move at 100 %%: median %.1f us = %.2f x a redraw with its analysis\n", cursor,
                    cursor / draw100);
    const double draw200 = reporter.median("BM_BanDrow", "200") / 1000;
    if (draw100 > 0 && draw200 > 0) std::printf("BanDrow at 200 %% = %.2f x at 100 %%\n", draw200 / draw100);
    for (const char* zoom : {"100", "150", "200", "300"}) {
        const double sheet = reporter.median("BM_DrawPieceSheet", zoom);  // in milliseconds
        if (sheet > 0 && draw100 > 0)
            std::printf("Sprites for %s %%: median %.2f ms = %.0f x a redraw at 100 %%\n", zoom, sheet,
                        sheet * 1000 / draw100);
    }
    const auto plain = reporter.cpuMedians.find("BM_BanDrowDangerMarks/0");
    const auto marked = reporter.cpuMedians.find("BM_BanDrowDangerMarks/1");
    if (plain != reporter.cpuMedians.end() && marked != reporter.cpuMedians.end())
        std::printf("BanDrow with danger marks %.1f us CPU = %.3f x without them (%.1f us)\n", marked->second / 1000.0,
                    marked->second / plain->second, plain->second / 1000.0);
    benchmark::Shutdown();
}
