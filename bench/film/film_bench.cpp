// What a frame of a film costs, part by part: drawing the window (a window
// built for each picture, as a screenshot does, or one kept for the film),
// compressing it as PNG at two levels, encoding it into each video format;
// and whole batch runs filmed at 30 frames a second beside the same run
// unfilmed. Run from the build folder: ./bench/film/tavlen_film_bench.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <QBuffer>
#include <QImageWriter>
#include <filesystem>
#include <memory>
#include <string>

#include "batch/batch.h"
#include "batch/film.h"
#include "batch/video_writer.h"
#include "batch/window_picture.h"
#include "controls/clock.h"
#include "controls/desktop.h"
#include "controls/timer.h"
#include "desktop/desktop_program.h"
#include "desktop/qt_text_painter.h"
#include "form/world.h"
#include "program/wiring.h"
#include "scenario/window_load.h"
#include "sim/main_loop.h"

namespace {

namespace fs = std::filesystem;

fs::path benchFolder() {
    static const fs::path dir = [] {
        fs::path d =
            fs::temp_directory_path() / ("tavlen-film-bench-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

/// Scenario 1 after 3000 iterations of 1 ms: a window full of trails and labels.
struct RunningWindow {
    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    controls::VirtualScheduler scheduler;
    desktop::QtTextPainter painter;
    std::unique_ptr<form::World> world;
    std::unique_ptr<sim::MainLoop> loop;

    RunningWindow() {
        world = std::make_unique<form::World>(benchFolder().string(), clock, desktop);
        desktop::installTextPainter(*world, painter);
        program::wireAll(*world);
        for (controls::Timer* t : world->form.timers())
            scheduler.attach(*t);
        scenario::windowLoad(*world);
        loop = std::make_unique<sim::MainLoop>(*world, 1);
        world->form.Cdp[1].press();
        run(3000);
    }
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            loop->iterate();
            scheduler.advance(1);
        }
    }
};

RunningWindow& window() {
    static RunningWindow w;
    return w;
}

void FramePictureFreshWindow(benchmark::State& state) {
    RunningWindow& w = window();
    for (auto _ : state) {
        w.run(10);
        benchmark::DoNotOptimize(batch::WindowCamera(*w.world).picture());
    }
}
BENCHMARK(FramePictureFreshWindow)->Unit(benchmark::kMillisecond);

void FramePictureKeptWindow(benchmark::State& state) {
    RunningWindow& w = window();
    batch::WindowCamera camera(*w.world);
    for (auto _ : state) {
        w.run(10);
        benchmark::DoNotOptimize(camera.picture());
    }
}
BENCHMARK(FramePictureKeptWindow)->Unit(benchmark::kMillisecond);

/// Ten iterations alone, to take from the two above.
void FrameTenIterations(benchmark::State& state) {
    RunningWindow& w = window();
    for (auto _ : state)
        w.run(10);
}
BENCHMARK(FrameTenIterations)->Unit(benchmark::kMillisecond);

/// PNG at Qt's compression N (-1: Qt's default, zlib's 6; the film's, 20: zlib's 1).
void FramePng(benchmark::State& state) {
    const QImage picture = batch::WindowCamera(*window().world).picture();
    for (auto _ : state) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.setCompression(static_cast<int>(state.range(0)));
        writer.write(picture);
        state.counters["bytes"] = static_cast<double>(png.size());
    }
}
BENCHMARK(FramePng)->Arg(-1)->Arg(batch::kFramePngCompression)->Unit(benchmark::kMillisecond);

/// One picture into a video (0: MP4, 1: WebM), the picture changing as a run goes on.
void FrameVideo(benchmark::State& state) {
    RunningWindow& w = window();
    batch::WindowCamera camera(*w.world);
    QImage pictures[2] = {camera.picture(), (w.run(30), camera.picture())};
    const std::string file =
        (benchFolder() / (state.range(0) == 0 ? "frame.mp4" : "frame.webm")).string();
    batch::VideoWriter video(file, 1600, 900, 30);
    int k = 0;
    for (auto _ : state)
        video.add(pictures[k++ % 2]);
    state.counters["ok"] = video.finish().ok ? 1 : 0;
}
BENCHMARK(FrameVideo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// A whole batch run of scenario 1: 73 s of virtual time at 1 ms an iteration,
/// unfilmed (0), filmed at 30 frames a second into an MP4 (1), a WebM (2) or
/// PNG frames (3). Filmed, 2190 frames.
void FilmRun(benchmark::State& state) {
    const fs::path dir = benchFolder() / ("run-" + std::to_string(state.range(0)));
    fs::create_directories(dir);
    batch::BatchOptions o;
    o.scenario = 1;
    o.iterations = 73000;
    o.msPerIteration = 1;
    o.folder = dir.string();
    o.quiet = true;
    if (state.range(0) > 0) o.framesPerSecond = 30;
    if (state.range(0) == 1) o.video = (dir / "run.mp4").string();
    if (state.range(0) == 2) o.video = (dir / "run.webm").string();
    if (state.range(0) == 3) o.frames = (dir / "frames").string();
    for (auto _ : state)
        if (batch::runBatch(o) != 0) state.SkipWithError("the run failed");
    state.counters["virtual_s"] = 73;
}
BENCHMARK(FilmRun)->DenseRange(0, 3)->Unit(benchmark::kSecond)->Iterations(1);

/// The replay of a 73-second window session recorded by hand under Xvfb
/// (scenario 1, a nova, a pause; 7 758 856 iterations), plain (0) and filmed
/// into an MP4 at 30 frames a second of the session, one frame every 3543
/// iterations, 2190 frames (1). The target: filmed in at most 3 x 73 s.
void FilmReplay(benchmark::State& state) {
    const fs::path dir = benchFolder() / ("replay-" + std::to_string(state.range(0)));
    fs::create_directories(dir);
    batch::BatchOptions o;
    o.replay = TAVLEN_BENCH_DATA "/session-73s.tavlen-recording";
    o.folder = dir.string();
    o.quiet = true;
    if (state.range(0) == 1) {
        o.video = (dir / "session.mp4").string();
        o.framesEvery = 3543;
    }
    for (auto _ : state)
        if (batch::runBatch(o) != 0) state.SkipWithError("the replay failed");
    state.counters["session_s"] = 73;
}
BENCHMARK(FilmReplay)->DenseRange(0, 1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    desktop::applyStyle();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(benchFolder(), ec);
    return 0;
}
