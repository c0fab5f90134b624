// Shared by the window tests: one offscreen QApplication for the test
// program, a fresh folder per test, and waiting for the event loop.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/test_folder.h"

namespace apptest {

inline QApplication& application() {
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own statics are gone by the time a static would be.
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

/// A new empty folder, removed again with the object.
class TempFolder {
  public:
    TempFolder() : path_(testsupport::freshFolder("tavlen-app-test")) {}
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }
    std::filesystem::path path() const { return path_; }

  private:
    std::filesystem::path path_;
};

/// Lets the event loop run until `done` holds (at most `limitMs`).
inline bool runEventsUntil(const std::function<bool()>& done, int limitMs = 20000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limitMs) return false;
        QTest::qWait(10);
    }
    return true;
}

}  // namespace apptest
