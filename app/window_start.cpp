// Opening the command line's file or scenario in the window.
#include "app/window_start.h"

#include <QMessageBox>
#include <cstdio>

namespace app {

void refuseInWindow(const std::string& text) {
    std::fprintf(stderr, "tavlen: %s\n", text.c_str());
    QMessageBox::critical(nullptr, "Tavlen", QString::fromStdString(text));
}

common::Reason openFromCommandLine(desktop::DesktopProgram& program, const CommandLine& line) {
    if (!line.openRun.empty()) {
        auto why = program.openRun(line.openRun);
        if (!why) return std::nullopt;
        const std::string text = "cannot open " + line.openRun + ": " + *why;
        refuseInWindow(text);
        return text;
    }
    if (!line.batch.replay.empty()) {
        // The replay's own message box, as Ctrl+O shows it.
        auto why = program.openRecording(line.batch.replay);
        if (why) std::fprintf(stderr, "tavlen: %s\n", why->c_str());
        return why;
    }
    if (line.batch.scenario >= 0) program.pressScenario(line.batch.scenario);
    return std::nullopt;
}

}  // namespace app
