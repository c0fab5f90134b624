// The program's own texts about its use, made from its tables: --help's
// description, the help window's batch mode, the manual page's sections.
#include "app/usage.h"

#include <vector>

#include "form/shortcut_list.h"
#include "program/script_verbs.h"

namespace app {

namespace {

/// One line of --help's description may be this wide.
constexpr std::size_t kHelpWidth = 79;

/// `text` broken at blanks outside brackets into lines of at most `width`
/// characters where it can be, the first after `indent`, the others after
/// `hanging`.
std::string wrapped(std::string_view text, std::size_t width, std::string_view indent,
                    std::string_view hanging) {
    // Blanks count as word breaks only at bracket depth 0, so a bracketed group such as "[--fps N
    // | --every K]" stays one word and is never split across lines.
    std::vector<std::string_view> words;
    int depth = 0;
    std::size_t start = 0;
    // The loop runs one step past the end and reads a blank there, so the last word is pushed
    // without a separate step after the loop.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        if (c == '[' || c == '(') ++depth;
        if (c == ']' || c == ')') --depth;
        if (c != ' ' || depth > 0) continue;
        if (i > start) words.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    std::string out;
    std::string line(indent);
    // A line counts as empty while it holds no more than its indent or hanging prefix.
    std::size_t empty = indent.size();
    for (std::string_view word : words) {
        // A break happens only once the line holds a word, so a word wider than `width` stands
        // alone on an overlong line. With width 79, a 76-character line and a 3-character word, 76
        // + 1 + 3 = 80 > 79 starts a new line.
        if (line.size() > empty && line.size() + 1 + word.size() > width) {
            out += line;
            out += '\n';
            line = std::string(hanging);
            empty = hanging.size();
        }
        if (line.size() > empty) line += ' ';
        line += word;
    }
    return out + line;
}

/// Text for roff: backslashes doubled, dashes as minus signs, a leading dot
/// or quote kept from being read as a request.
std::string roff(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // The check runs after escaping, but neither '.' nor '\'' is changed by it; the zero-width \&
    // keeps roff from reading the line as a request.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

std::string replaced(std::string page, std::string_view mark, const std::string& by) {
    // The next search starts past the inserted text, so a replacement that holds the mark is not
    // replaced again.
    for (std::size_t at = page.find(mark); at != std::string::npos;
         at = page.find(mark, at + by.size()))
        page.replace(at, mark.size(), by);
    return page;
}

std::string synopsisRoff() {
    std::string out;
    for (std::string_view line : kSynopsis) {
        // The .br goes between synopsis lines only, so no break follows the last one.
        if (!out.empty()) out += ".br\n";
        const std::size_t blank = line.find(' ');
        out += ".B ";
        out += roff(line.substr(0, blank));
        out += '\n';
        // A synopsis line with no blank is only its bold first word.
        if (blank == std::string_view::npos) continue;
        out += roff(line.substr(blank + 1));
        out += '\n';
    }
    return out;
}

std::string keysRoff() {
    std::string out;
    for (const form::ShortcutKey& k : form::kShortcutKeys) {
        if (k.help.empty()) continue;
        // The help is read as "KEY: text"; the part before the first ": " becomes the bold tag of
        // a .TP paragraph and the part after it the paragraph.
        const std::size_t colon = k.help.find(": ");
        out += ".TP\n.B ";
        out += roff(k.help.substr(0, colon));
        out += '\n';
        out += roff(k.help.substr(colon + 2));
        out += '\n';
    }
    return out;
}

/// The verbs of a script, or those only a recording's journal has.
std::string verbsRoff(bool journalOnly) {
    std::string out;
    for (const program::VerbHelp& v : program::kVerbHelp) {
        if (v.journalOnly != journalOnly) continue;
        const std::size_t blank = v.usage.find(' ');
        // .BI joins its arguments with no blank between fonts, so the first quoted argument
        // carries a trailing space to keep the bold first word apart from the italic rest.
        out += ".TP\n.BI \"";
        out += roff(v.usage.substr(0, blank));
        out += " \" \"";
        out += roff(v.usage.substr(blank + 1));
        out += "\"\n";
        out += roff(v.help);
        out += '\n';
    }
    return out;
}

std::string exitStatusRoff() {
    std::string out;
    for (const ExitStatus& e : kExitStatuses) {
        out += ".TP\n.B ";
        out += std::to_string(e.code);
        out += '\n';
        out += roff(e.meaning);
        out += '\n';
    }
    return out;
}

}  // namespace

std::string helpDescription() {
    std::string s =
        "Tavlen, a gravity simulator of Mars and the asteroids near it.\n"
        "Without options it opens its window; given a saved run (FILE.tavlen) it\n"
        "opens the window with that run going on, given a recording\n"
        "(FILE.tavlen-recording) it replays it there. With --batch it runs one\n"
        "scenario without a window system.\n";
    for (std::string_view line : kSynopsis) {
        // The six-space hanging indent sets continuation lines to the right of the "  tavlen" that
        // opens each synopsis line.
        s += wrapped(line, kHelpWidth, "  ", "      ");
        s += '\n';
    }
    s += "Exit status:";
    for (const ExitStatus& e : kExitStatuses) {
        // The newline goes before each status, so the text ends without one.
        s += '\n';
        s += wrapped(std::to_string(e.code) + ' ' + std::string(e.meaning), kHelpWidth, "  ",
                     "    ");
    }
    return s;
}

std::string batchHelpText() {
    std::string s = "Batch mode: one run without a window, on virtual time (tavlen --help):";
    // Only synopsis lines that mention --batch are shown; the window's own synopsis line is left
    // out.
    for (std::string_view line : kSynopsis)
        if (line.find("--batch") != std::string_view::npos) {
            s += '\r';
            s += line;
        }
    for (const OptionHelp& o : optionHelp()) {
        if (!o.batch) continue;
        s += "\r--";
        s += o.name;
        // A flag has no value name, and then no blank follows its name.
        if (!o.valueName.empty()) {
            s += ' ';
            s += o.valueName;
        }
        s += ": ";
        s += o.help;
    }
    return s;
}

std::string manualInclude(std::string page) {
    // Each mark includes its newline, so the whole placeholder line gives way to roff lines that
    // each end in '\n'.
    page = replaced(std::move(page), "@SYNOPSIS@\n", synopsisRoff());
    page = replaced(std::move(page), "@KEYS@\n", keysRoff());
    page = replaced(std::move(page), "@SCRIPT_VERBS@\n", verbsRoff(false));
    page = replaced(std::move(page), "@JOURNAL_VERBS@\n", verbsRoff(true));
    return replaced(std::move(page), "@EXIT_STATUS@\n", exitStatusRoff());
}

}  // namespace app
