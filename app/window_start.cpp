// Opening the command line's file or scenario in the window.
#include "app/window_start.h"

#include <QMessageBox>
#include <cstdio>

namespace app {

void refuseInWindow(const std::string& text) {
    std::fprintf(stderr, "tavlen: %s\n", text.c_str());
    QMessageBox::critical(nullptr, "Tavlen", QString::fromStdString(text));
}

std::optional<std::string> openFromCommandLine(desktop::DesktopProgram& program,
                                               const CommandLine& line) {
    if (!line.openRun.empty()) {
        if (auto why = program.openRun(line.openRun))
            return "cannot open " + line.openRun + ": " + *why;
        return std::nullopt;
    }
    if (!line.batch.replay.empty()) return program.replay(line.batch.replay);
    if (line.batch.scenario >= 0) program.pressScenario(line.batch.scenario);
    return std::nullopt;
}

}  // namespace app
