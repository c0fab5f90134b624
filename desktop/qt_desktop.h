// The program's desktop on Qt: modal message boxes, opening web addresses the
// way the desktop does, the way out through the splash window, and the end.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "common/reason.h"
#include "controls/desktop.h"

namespace desktop {

class GraphsWindow;
class HelpWindow;
class SplashWindow;

class QtDesktop : public controls::Desktop {
  public:
    /// The main window to hide and the splash window to show on the way out.
    void setWindows(QWidget* mainWindow, SplashWindow* splash) {
        main_ = mainWindow;
        splash_ = splash;
    }
    void setHelpWindow(HelpWindow* help) { help_ = help; }
    void setGraphsWindow(GraphsWindow* graphs) { graphs_ = graphs; }
    /// Lines the help window shows after the model's help text: batch mode,
    /// which the entry point knows from its option table.
    void setHelpAppendix(std::string text) { helpAppendix_ = std::move(text); }

    void messageBox(const std::string& title, const std::string& text,
                    controls::MessageIcon icon) override;
    bool openUrl(const std::string& url) override;
    void showSplash() override;
    void endProgram() override;
    std::string chooseFileToSave(const std::string& folder, const std::string& extension) override;
    std::string chooseFileToOpen(const std::string& folder, const std::string& extension) override;
    bool saveWindowPicture(const std::string& path) override;
    void showHelpWindow(const std::string& text) override;
    void closeHelpWindow() override;
    bool helpWindowShown() const override;
    void showFindField() override {
        if (onFindField) onFindField();
    }

    /// Opens the find field of the main window.
    std::function<void()> onFindField;
    /// The picture F12 saves: the window at its own size of 1600 x 900,
    /// whatever the scale it is shown at; the main window's grab without it.
    std::function<QImage()> windowPicture;
    common::Reason playRecording(const std::string& path) override {
        if (!onPlayRecording) return Desktop::playRecording(path);
        return onPlayRecording(path);
    }
    /// Plays a recording in the window (the program's replay).
    std::function<common::Reason(const std::string&)> onPlayRecording;
    void toggleGraphsWindow() override;

    /// True while a message box waits for the user: the simulation waits too.
    bool modal() const { return modalDepth_ > 0; }
    /// True once the program was told to end.
    bool ended() const { return ended_; }
    /// True once the main window gave way to the farewell (splash) window:
    /// nothing on the screen shows the run any more.
    bool farewell() const { return farewell_; }

  private:
    QWidget* main_ = nullptr;
    SplashWindow* splash_ = nullptr;
    HelpWindow* help_ = nullptr;
    GraphsWindow* graphs_ = nullptr;
    std::string helpAppendix_;
    int modalDepth_ = 0;
    bool ended_ = false;
    bool farewell_ = false;
};

}  // namespace desktop
