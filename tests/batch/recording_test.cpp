// A run in the real window, driven by real Qt events on real timers, saved as
// a recording with Ctrl+Shift+S and replayed by batch mode: the replay ends in
// the very table, controls and event log that the window had when it saved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "batch/batch_dump.h"
#include "batch/control_dump.h"
#include "controls/widgets.h"
#include "desktop/control_widgets.h"
#include "desktop/desktop_program.h"
#include "form/control_registry.h"
#include "tests/batch/recording_parts.h"
#include "tests/integration/monkey.h"
#include "tests/qt_test_support.h"
#include "tests/run_program.h"
#include "tests/test_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;

/// Controls the random actions leave alone: the end of the program, the web
/// page, and whatever starts a new run (which starts a new recording).
bool leftAlone(const controls::Control& c) {
    const std::string& n = c.name();
    return n == "Command1" || n == "Command3" || n == "Command2" || n.rfind("Cdp(", 0) == 0;
}

/// The lines of a text.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}

class RecordedWindow : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        apptest::application();
        desktop::applyStyle();
        program = std::make_unique<desktop::DesktopProgram>(folder.str(), 1.0,
                                                            desktop::TimerClock::Real, GetParam());
        program->start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&program->window()));
        program->window().activateWindow();
        // A message box of the run is answered as a user would.
        dismisser.setInterval(20);
        QObject::connect(&dismisser, &QTimer::timeout, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        dismisser.start();
    }

    form::World& world() { return program->world(); }
    QWidget* widgetOf(const controls::Control& c) { return program->window().widgetFor(c); }

    /// Waits on the window's own loop until `n` more iterations have run, or
    /// the run cannot go on (paused, ended).
    void runIterations(int n) {
        const auto target = program->driver().iterations() + static_cast<std::uint64_t>(n);
        const bool ran = QTest::qWaitFor(
            [&] { return program->driver().iterations() >= target || !due(); }, 20000);
        ASSERT_TRUE(ran) << "the window ran no " << n << " iterations in 20 s";
        QTest::qWait(1);
    }
    bool due() const {
        const form::World& w = const_cast<RecordedWindow*>(this)->world();
        return w.running && !w.pause.paused;
    }

    bool reachable(QWidget* w) const { return w && w->isVisible() && w->isEnabled(); }

    /// A user's text into a box: click in, select all, type, Escape leaves it.
    void typeInto(const controls::Control& box, const std::string& text) {
        auto* edit = dynamic_cast<QLineEdit*>(widgetOf(box));
        if (!reachable(edit) || edit->isReadOnly()) return;
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        // One key event a character, as a keyboard (or an input method) sends them.
        for (const QChar ch : QString::fromStdString(text)) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(edit, &press);
        }
        QTest::keyClick(edit, Qt::Key_Escape);
    }

    /// One of the monkey's actions, as real events on the widget it names.
    void perform(const monkey::Action& a, const std::vector<controls::Control*>& all) {
        using Kind = monkey::Action::Kind;
        if (a.kind == Kind::Iterate) return runIterations(a.value);
        if (a.kind == Kind::Wait) return QTest::qWait(std::min(a.value, 100));
        if (a.kind == Kind::Point || a.kind == Kind::Wheel) return point(a);
        controls::Control* c = all[static_cast<std::size_t>(a.control)];
        QWidget* w = widgetOf(*c);
        if (leftAlone(*c) || !reachable(w)) return;
        if (dynamic_cast<controls::TextBox*>(c) && a.kind == Kind::Type)
            return typeInto(*c, a.text);
        if (auto* bar = dynamic_cast<QScrollBar*>(w)) {
            const int span = bar->maximum() - bar->minimum();
            bar->setValue(a.where < 0   ? bar->minimum()
                          : a.where > 1 ? bar->maximum()
                                        : bar->minimum() + static_cast<int>(a.where * span));
            return;
        }
        if (a.kind == Kind::DoubleClick)
            QTest::mouseDClick(w, Qt::LeftButton);
        else
            QTest::mouseClick(w, Qt::LeftButton);
    }

    /// A click or the wheel on a picture, somewhere inside it.
    void point(const monkey::Action& a) {
        const auto pictures = world().form.pictures();
        if (pictures.empty()) return;
        const auto k = static_cast<std::size_t>(a.control) % pictures.size();
        QWidget* w = widgetOf(*pictures[k]);
        if (!reachable(w) || leftAlone(*pictures[k])) return;
        const QPoint at(static_cast<int>(std::clamp(a.where, 0.0, 1.0) * (w->width() - 1)),
                        static_cast<int>(std::clamp(a.down, 0.0, 1.0) * (w->height() - 1)));
        if (a.kind == monkey::Action::Kind::Wheel) {
            QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * a.value),
                              Qt::NoButton, a.where > 0.5 ? Qt::ControlModifier : Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &wheel);
        } else if (a.value == 1) {
            QTest::mouseDClick(w, Qt::LeftButton, {}, at);
        } else {
            QTest::mouseClick(w, Qt::LeftButton, {}, at);
        }
    }

    apptest::TempFolder folder;
    std::unique_ptr<desktop::DesktopProgram> program;
    QTimer dismisser;
};

TEST_P(RecordedWindow, ItsReplayEndsInTheSameTableControlsAndLog) {
    form::Form& f = world().form;
    QTest::mouseClick(widgetOf(f.Cdp[3]), Qt::LeftButton);
    ASSERT_TRUE(program->recorder().recording());
    runIterations(300);
    // The general help, which names the files folder, and the help window.
    QTest::mouseClick(widgetOf(f.Command14), Qt::LeftButton);
    QTest::keyClick(&program->window(), Qt::Key_F1);
    runIterations(100);
    QTest::keyClick(&program->window(), Qt::Key_F1);
    // Typed boxes, a nova, a launch and a paused stretch, each among the
    // monkey's random actions.
    typeInto(f.TXmo, "3");
    QTest::mouseClick(widgetOf(f.Command11), Qt::LeftButton);
    runIterations(200);
    QTest::mouseClick(widgetOf(f.Command12), Qt::LeftButton);
    runIterations(200);
    QTest::keyClick(&program->window(), Qt::Key_Space);
    ASSERT_TRUE(world().pause.paused);
    QTest::qWait(300);
    QTest::keyClick(&program->window(), Qt::Key_N);
    QTest::qWait(50);
    QTest::keyClick(&program->window(), Qt::Key_Space);
    const std::vector<controls::Control*> all = form::allControls(f);
    const auto actions = monkey::randomActions(all, f.pictures().size(), 17 + GetParam(), 150);
    for (const monkey::Action& a : actions)
        perform(a, all);
    if (world().pause.paused) QTest::keyClick(&program->window(), Qt::Key_Space);
    runIterations(200);
    ASSERT_GT(program->recorder().iterations(), 1000);

    // The state at the key, and the key itself, in one go: no event runs between.
    const std::string table = batch::tableCsv(world().table, world().run.TopIndex);
    const std::string controlsNow = batch::controlsCsv(f);
    QTest::keyClick(&program->window(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    const std::string log = readFile(folder.path() / "events.txt");
    const std::string saved = f.Labill.caption();
    ASSERT_EQ(saved.rfind("Recording saved: ", 0), 0u) << saved;
    fs::path recording;
    for (const auto& e : fs::directory_iterator(folder.path()))
        if (e.path().extension() == ".tavlen-recording") recording = e.path();
    ASSERT_FALSE(recording.empty());
    program.reset();

    // Replayed elsewhere: another folder, another home, and (batch mode runs
    // two gravity threads) for the one-thread window another thread count.
    apptest::TempFolder replay;
    apptest::TempFolder home;
    const std::string args = "--batch --replay '" + recording.string() + "' --dir '" +
                             replay.str() + "' --dump-table '" + replay.str() +
                             "/table.csv' --dump-controls '" + replay.str() + "/controls.csv'";
    ASSERT_EQ(apptest::runProgram(args, replay, "HOME='" + home.str() + "' "), 0)
        << readFile(replay.path() / "err.txt");
    EXPECT_EQ(readFile(replay.path() / "err.txt"), "tavlen: replay matches the recording\n");
    EXPECT_EQ(readFile(replay.path() / "table.csv"), table);
    EXPECT_EQ(readFile(replay.path() / "controls.csv"), controlsNow);
    // The replay's log holds what the run wrote after its start, line for line.
    const auto windowLog = lines(log);
    const auto replayLog = lines(readFile(replay.path() / "events.txt"));
    ASSERT_FALSE(replayLog.empty()) << "the nova and the launch are in the log";
    ASSERT_LE(replayLog.size(), windowLog.size());
    const std::vector<std::string> tail(windowLog.end() - static_cast<long>(replayLog.size()),
                                        windowLog.end());
    EXPECT_EQ(replayLog, tail);

    // In the window the user watches the replay, held off from the controls,
    // and has the window when it ends.
    apptest::TempFolder watched;
    program = std::make_unique<desktop::DesktopProgram>(watched.str(), 1.0,
                                                        desktop::TimerClock::Real, GetParam());
    program->start();
    std::string status, tableAtEnd;
    program->onReplayEnded = [&] {
        status = world().form.Labill.caption();
        tableAtEnd = batch::tableCsv(world().table, world().run.TopIndex);
    };
    ASSERT_FALSE(program->replay(recording.string()));
    EXPECT_TRUE(program->replaying());
    const bool ended = QTest::qWaitFor([&] { return !program->replaying(); }, 120000);
    ASSERT_TRUE(ended) << "the window's replay did not end in 120 s";
    EXPECT_EQ(status, "Replay matches the recording: " + recording.filename().string());
    EXPECT_EQ(tableAtEnd, table);
    EXPECT_TRUE(program->recorder().recording()) << "what the user does next is recorded";
    EXPECT_FALSE(program->window().replayProgress().isVisible());

    // A recording whose end was tampered with: the status line says where
    // the replay parted, as batch mode does.
    testsupport::Taken parts(readFile(recording));
    std::string& end = parts.lines.back();
    end = end.substr(0, end.find('=') + 1) + "0123456789abcdef";
    const fs::path tampered = folder.path() / "tampered.tavlen-recording";
    std::ofstream(tampered, std::ios::binary) << parts.text();
    ASSERT_FALSE(program->replay(tampered.string()));
    EXPECT_TRUE(program->window().replayProgress().isVisible());
    EXPECT_NE(program->window().replayProgress().text().indexOf("Replaying tampered"), -1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !program->replaying(); }, 120000));
    EXPECT_EQ(status.rfind("The replay parts from the recording at iteration " +
                               std::to_string(parts.iterations) +
                               ": the state at the end differs (the table matched at iteration ",
                           0),
              0u)
        << status;
    // The status line names the file, not its folder.
    const std::string named = "): " + tampered.filename().string();
    EXPECT_EQ(status.substr(status.size() - std::min(status.size(), named.size())), named)
        << status;
}

TEST(RecordedWindowRefusal, ARefusedRecordingIsSaidInAMessageBoxToo) {
    apptest::application();
    apptest::TempFolder folder;
    // The program holds the whole body table: far too large for the stack.
    auto program =
        std::make_unique<desktop::DesktopProgram>(folder.str(), 1.0, desktop::TimerClock::Virtual);
    program->start();
    const fs::path bad = folder.path() / "bad.tavlen-recording";
    std::ofstream(bad, std::ios::binary) << "TAVLEN SAVED RUN\n";
    QString shown;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->close();
        }
    });
    const auto why = program->openRecording(bad.string());
    ASSERT_TRUE(why);
    EXPECT_EQ(*why, bad.string() + ":1: it is not a recording of Tavlen");
    EXPECT_EQ(shown.toStdString(), "Cannot replay " + *why);
    EXPECT_FALSE(program->replaying());
}

INSTANTIATE_TEST_SUITE_P(GravityThreads, RecordedWindow, ::testing::Values(1, 2));

}  // namespace
