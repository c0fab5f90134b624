// Entry point: the desktop program, or batch mode when asked for with --batch.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string_view>

#include "app/batch.h"
#include "app/qt_folder.h"
#include "app/qt_program.h"

namespace {

/// `--rate-check SECONDS`: starts scenario 1 through its button, counts the
/// window's iterations for that long, prints the rate and ends.
void scheduleRateCheck(app::DesktopProgram& program, int seconds) {
    QTimer::singleShot(500, [&program, seconds] {
        if (QWidget* b = program.window().widgetFor(program.world().form.Cdp[1]))
            QMetaObject::invokeMethod(b, "click");
        const auto start = program.driver().iterations();
        QTimer::singleShot(seconds * 1000, [&program, start, seconds] {
            const auto done = program.driver().iterations() - start;
            std::printf("window: %llu iterations in %d s: %.0f per second\n",
                        static_cast<unsigned long long>(done), seconds,
                        static_cast<double>(done) / seconds);
            QApplication::exit(0);
        });
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (app::wantsBatch(argc, argv)) return app::batchMain(argc, argv);

    int rateSeconds = 0;
    if (argc == 3 && std::string_view(argv[1]) == "--rate-check") {
        rateSeconds = std::atoi(argv[2]);
        if (rateSeconds < 1 || rateSeconds > 3600) {
            std::fprintf(stderr, "tavlen: --rate-check takes 1 to 3600 seconds\n");
            return 2;
        }
    } else if (argc > 1) {
        std::fprintf(stderr, "tavlen: unknown option %s (batch mode starts with --batch)\n",
                     argv[1]);
        return 2;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName("tavlen");
    app::applyStyle();
    // The program holds the whole body table: far too large for the stack.
    auto program = std::make_unique<app::DesktopProgram>(app::dataFolder(), app::screenScale());
    program->start();
    if (rateSeconds > 0) scheduleRateCheck(*program, rateSeconds);
    return application.exec();
}
