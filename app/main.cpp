// Entry point: the desktop program, or batch mode when asked for with --batch.
#include <QApplication>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/command_line.h"
#include "app/files_folder.h"
#include "app/folder_lock.h"
#include "app/usage.h"
#include "app/window_start.h"
#include "batch/batch.h"
#include "desktop/desktop_program.h"
#include "desktop/display_check.h"

namespace {

/// `--rate-check SECONDS`: starts scenario 1 through its button (unless
/// --scenario started one), counts the window's iterations for that long,
/// prints the rate and ends.
void scheduleRateCheck(desktop::DesktopProgram& program, int seconds, bool started) {
    QTimer::singleShot(500, [&program, seconds, started] {
        if (QWidget* b = program.window().widgetFor(program.world().form.Cdp[1]); b && !started)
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
    // A write past the file-size limit then fails with its reason, which the
    // program reports, and the file rule removes its temporary file; the
    // signal's default would end the program with neither.
    std::signal(SIGXFSZ, SIG_IGN);
    if (auto why = app::kernelVariableProblem(std::getenv("TAVLEN_KERNEL"))) {
        std::fprintf(stderr, "tavlen: %s\n", why->c_str());
        return 2;
    }
    app::CommandLine line = app::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.mode) {
        case app::CommandLine::Mode::Error:
            if (line.showInWindow && desktop::displayAvailable()) {
                QApplication application(argc, argv);
                app::refuseInWindow(line.text);
            } else {
                std::fprintf(stderr, "tavlen: %s\n", line.text.c_str());
            }
            return 2;
        case app::CommandLine::Mode::Help:
        case app::CommandLine::Mode::Version:
            std::fputs(line.text.c_str(), stdout);
            return 0;
        case app::CommandLine::Mode::Batch:
            // --list-controls loads nothing, so it makes no folder either.
            if (line.batch.listControls) return batch::batchMain(argc, argv, line.batch);
            if (line.batch.folder.empty()) line.batch.folder = app::dataFolder();
            if (const app::FolderClaim claim = app::claimFolder(line.batch.folder);
                !claim.refusal.empty()) {
                std::fprintf(stderr, "tavlen: %s\n", claim.refusal.c_str());
                return 2;
            } else {
                return batch::batchMain(argc, argv, line.batch);
            }
        case app::CommandLine::Mode::Window:
            break;
    }
    if (!desktop::displayAvailable()) {
        std::fprintf(stderr, "%s\n", desktop::kNoDisplayMessage);
        return 1;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName("tavlen");
    desktop::applyStyle();
    const std::string folder = app::dataFolder();
    // Held until the program ends; nothing of the folder is touched before.
    const app::FolderClaim claim = app::claimFolder(folder);
    if (!claim.refusal.empty()) {
        app::refuseInWindow(claim.refusal);
        return 2;
    }
    // The program holds the whole body table: far too large for the stack.
    auto program = std::make_unique<desktop::DesktopProgram>(folder, desktop::screenScale());
    program->desktop().setHelpAppendix(app::batchHelpText());
    program->start();
    // Refusals are said on standard error and in a message box.
    if (app::openFromCommandLine(*program, line)) return 2;
    if (line.rateCheckSeconds > 0)
        scheduleRateCheck(*program, line.rateCheckSeconds, line.batch.scenario >= 0);
    return application.exec();
}
