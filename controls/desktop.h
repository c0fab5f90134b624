// What the program asks of the desktop: message boxes, opening a web page and
// ending the program. The program's own layer in the app; a fake in tests.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/reason.h"

namespace controls {

enum class MessageIcon { Information, Exclamation, Error };

class Desktop {
  public:
    virtual ~Desktop() = default;
    /// A modal message box with a title and an icon.
    virtual void messageBox(const std::string& title, const std::string& text,
                            MessageIcon icon) = 0;
    /// Opens a web page the way the desktop opens addresses; false when that failed.
    virtual bool openUrl(const std::string& url) = 0;
    /// Hides the main window and shows the small splash window.
    virtual void showSplash() = 0;
    /// Ends the program at once.
    virtual void endProgram() = 0;

    /// The desktop's dialog for a file to write or to read, starting in
    /// `folder` and offering names ending in `extension`; empty when the user
    /// cancels (or no one is there to ask).
    virtual std::string chooseFileToSave(const std::string&, const std::string&) { return {}; }
    virtual std::string chooseFileToOpen(const std::string&, const std::string&) { return {}; }
    /// Writes a picture of the whole main window as PNG; false when it could not.
    virtual bool saveWindowPicture(const std::string&) { return false; }
    /// One of the program's own files could not be read or written. The status
    /// line shows it already; where no one watches the window, say it elsewhere.
    virtual void fileFault(const std::string&) {}
    /// A window of its own with a long text (the help), above the main window;
    /// nothing where there is no screen.
    virtual void showHelpWindow(const std::string&) {}
    virtual void closeHelpWindow() {}
    virtual bool helpWindowShown() const { return false; }
    /// The field that finds a body by its name (Ctrl+F); nothing where there
    /// is no screen.
    virtual void showFindField() {}
    /// Opens the window of graphs of the run beside the main window, or closes
    /// it; nothing where there is no screen. The graphs only read the run.
    virtual void toggleGraphsWindow() {}

    /// The text of a small file of the files folder (the parameter file), or
    /// nothing when it is missing, not a plain file, or longer than `maxBytes`.
    /// Everything the program reads from outside besides the clock comes
    /// through the desktop, so that a recording of the run can keep it.
    virtual std::optional<std::string> readSmallFile(const std::string& path, std::size_t maxBytes);
    /// The files folder `folder` as the window names it to the user (the
    /// help's last line): the folder of this machine, or a replay's recorded one.
    virtual std::string filesFolderShown(const std::string& folder) { return folder; }
    /// Plays the recording in `path` in the window; the reason when it cannot
    /// (where there is no window, always).
    virtual common::Reason playRecording(const std::string&) {
        return "a recording is replayed in the window; tavlen --batch --replay FILE replays it "
               "here";
    }
};

class FakeDesktop : public Desktop {
  public:
    struct Message {
        std::string title;
        std::string text;
        MessageIcon icon;
    };
    void messageBox(const std::string& title, const std::string& text, MessageIcon icon) override {
        messages.push_back({title, text, icon});
    }
    bool openUrl(const std::string& url) override {
        openedUrls.push_back(url);
        return browserWorks;
    }
    void showSplash() override { splashShown = true; }
    void endProgram() override { ended = true; }
    std::string chooseFileToSave(const std::string& folder, const std::string&) override {
        dialogFolders.push_back(folder);
        return fileToSave;
    }
    std::string chooseFileToOpen(const std::string& folder, const std::string&) override {
        dialogFolders.push_back(folder);
        return fileToOpen;
    }
    bool saveWindowPicture(const std::string& path) override {
        pictures.push_back(path);
        return pictureWorks;
    }
    void fileFault(const std::string& text) override { fileFaults.push_back(text); }
    void showHelpWindow(const std::string& text) override {
        helpText = text;
        helpShown = true;
    }
    void closeHelpWindow() override { helpShown = false; }
    bool helpWindowShown() const override { return helpShown; }
    void showFindField() override { ++findShown; }

    std::vector<Message> messages;
    std::vector<std::string> fileFaults;
    std::vector<std::string> openedUrls;
    bool browserWorks = true;
    bool splashShown = false;
    bool ended = false;
    /// What the file dialogs answer (empty: cancelled) and the folders they opened in.
    std::string fileToSave;
    std::string fileToOpen;
    std::vector<std::string> dialogFolders;
    std::vector<std::string> pictures;
    bool pictureWorks = true;
    /// The help window: whether it shows, and the text it was last given.
    bool helpShown = false;
    std::string helpText;
    /// How often the find field was asked for.
    int findShown = 0;
};

}  // namespace controls
