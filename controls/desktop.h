// What the program asks of the desktop: message boxes, opening a web page and
// ending the program. The program's own layer in the app; a fake in tests.
#pragma once

#include <string>
#include <vector>

namespace controls {

enum class MessageIcon { Information, Exclamation, Error };

class Desktop {
public:
    virtual ~Desktop() = default;
    /// A modal message box with a title and an icon.
    virtual void messageBox(const std::string& title, const std::string& text, MessageIcon icon) = 0;
    /// Opens a web page the way the desktop opens addresses; false when that failed.
    virtual bool openUrl(const std::string& url) = 0;
    /// Hides the main window and shows the small splash window.
    virtual void showSplash() = 0;
    /// Ends the program at once.
    virtual void endProgram() = 0;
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

    std::vector<Message> messages;
    std::vector<std::string> openedUrls;
    bool browserWorks = true;
    bool splashShown = false;
    bool ended = false;
};

}  // namespace controls
