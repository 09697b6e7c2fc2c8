// Redrawing the board: control map plus repainting all 64 cells, against
// filling the same 64 cells with one colour in the same run.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <map>
#include <string>

#include "view/boardpainter.h"

using namespace pelmo;

namespace {

void BM_BanDrow(benchmark::State& state) {
    BoardPainter painter;
    Position position;
    Init(position);
    const Options options{.numbers = true, .colours = true};
    for (auto _ : state) {
        painter.BanDrow(position, options);
        benchmark::DoNotOptimize(painter.picture().constBits());
    }
}
BENCHMARK(BM_BanDrow)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_FillCellsOneColour(benchmark::State& state) {
    BoardPainter painter;
    QImage picture = painter.picture();
    for (auto _ : state) {
        QPainter p(&picture);
        for (int rank = 1; rank <= 8; ++rank)
            for (int file = 1; file <= 8; ++file)
                p.fillRect(BoardPainter::cellArea(Square(file, rank)), QColor(64, 0, 64));
        p.end();
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_FillCellsOneColour)->Repetitions(9)->ReportAggregatesOnly(true);

// Keeps the medians so the ratio can be printed after the run.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median") medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto draw = reporter.medians.find("BM_BanDrow");
    const auto fill = reporter.medians.find("BM_FillCellsOneColour");
    if (draw != reporter.medians.end() && fill != reporter.medians.end())
        std::printf("BanDrow median %.1f us = %.2f x filling the 64 cells with one colour (%.1f us)\n",
                    draw->second / 1000.0, draw->second / fill->second, fill->second / 1000.0);
    benchmark::Shutdown();
}
