// The clock and the desktop as the program sees them: the outside world's,
// with what they answer kept by the recorder, or, while a recording is
// replayed, the journal's answers.
#pragma once

#include "common/reason.h"
#include "controls/clock.h"
#include "controls/desktop.h"
#include "program/player.h"
#include "program/recorder.h"

namespace program {

/// Where the answers come from.
struct AnswerSource {
    Recorder* recorder = nullptr;  ///< keeps the outside's answers, when set
    Player* player = nullptr;      ///< answers from the journal, when set
};

class OutsideClock : public controls::Clock {
  public:
    OutsideClock(const controls::Clock& outside, const AnswerSource& source)
        : outside_(outside), source_(source) {}
    controls::DateTime now() const override;
    /// Until release(), always this time: a replay loads its starting state
    /// at the moment it was saved.
    void hold(controls::DateTime t) {
        held_ = t;
        holding_ = true;
    }
    void release() { holding_ = false; }

  private:
    const controls::Clock& outside_;
    const AnswerSource& source_;
    controls::DateTime held_;
    bool holding_ = false;
    mutable controls::DateTime last_;
};

class OutsideDesktop : public controls::Desktop {
  public:
    OutsideDesktop(controls::Desktop& outside, const AnswerSource& source)
        : outside_(outside), source_(source) {}

    void messageBox(const std::string& title, const std::string& text,
                    controls::MessageIcon icon) override {
        outside_.messageBox(title, text, icon);
    }
    bool openUrl(const std::string& url) override;
    void showSplash() override { outside_.showSplash(); }
    void endProgram() override { outside_.endProgram(); }
    std::string chooseFileToSave(const std::string& folder, const std::string& ext) override {
        return outside_.chooseFileToSave(folder, ext);
    }
    std::string chooseFileToOpen(const std::string& folder, const std::string& ext) override {
        return outside_.chooseFileToOpen(folder, ext);
    }
    bool saveWindowPicture(const std::string& path) override {
        return outside_.saveWindowPicture(path);
    }
    void fileFault(const std::string& text) override { outside_.fileFault(text); }
    void showHelpWindow(const std::string& text) override { outside_.showHelpWindow(text); }
    void closeHelpWindow() override { outside_.closeHelpWindow(); }
    bool helpWindowShown() const override;
    void showFindField() override { outside_.showFindField(); }
    void toggleGraphsWindow() override { outside_.toggleGraphsWindow(); }
    std::optional<std::string> readSmallFile(const std::string& path,
                                             std::size_t maxBytes) override;
    std::string filesFolderShown(const std::string& folder) override;
    common::Reason playRecording(const std::string& path) override {
        return outside_.playRecording(path);
    }

  private:
    controls::Desktop& outside_;
    const AnswerSource& source_;
};

}  // namespace program
