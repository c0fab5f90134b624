// The program's words about itself come from its tables: every option, key,
// script verb and exit status has its help text, and --help, the help window,
// the manual page and the README each name every one of them.
#include "app/usage.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "app/command_line.h"
#include "form/shortcut_list.h"
#include "program/script_verbs.h"

namespace {

// Reads a file from the source tree whole and in binary, so its line ends stay as written.
std::string sourceText(const std::string& name) {
    std::ifstream in(std::string(TAVLEN_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Read once, on first use, and kept for every later test in the process.
const std::string& readme() {
    static const std::string text = sourceText("README.md");
    return text;
}

const std::string& manual() {
    // The manual page's template, with each of its marks replaced by the table it stands for
    // through app::manualInclude.
    static const std::string text = app::manualInclude(sourceText("packaging/tavlen.h2m.in"));
    return text;
}

std::string helpText() {
    // The text that --help gives, as the command line reader returns it.
    return app::parseCommandLine({"--help"}).text;
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

/// Whether `text` names `option` itself, not only a longer option it begins.
bool mentionsOption(const std::string& text, const std::string& option) {
    // Tries each place where the option occurs. A place counts only when the character after it is
    // neither a dash nor a letter or digit, and the end of the text counts as a space. Example:
    // for "--dir" in "--dir-x or --dir ", the first place is followed by '-' and is passed over,
    // while the second is followed by ' ' and counts.
    for (std::size_t at = text.find(option); at != std::string::npos;
         at = text.find(option, at + 1)) {
        const char next = at + option.size() < text.size() ? text[at + option.size()] : ' ';
        if (next != '-' && !std::isalnum(static_cast<unsigned char>(next))) return true;
    }
    return false;
}

/// The manual page's roff for `text`: its dashes are minus signs there.
std::string inRoff(std::string_view text) {
    // Each '-' becomes "\-", so "--help" becomes "\-\-help"; every other character is kept as it
    // is.
    std::string out;
    for (char c : text)
        out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

TEST(Usage, EveryOptionHasItsHelpInEveryText) {
    const std::string help = helpText();
    const std::string window = app::batchHelpText();
    ASSERT_FALSE(app::optionHelp().empty());
    for (const app::OptionHelp& o : app::optionHelp()) {
        const std::string dashed = "--" + std::string(o.name);
        SCOPED_TRACE(dashed);
        EXPECT_GT(o.help.size(), 10u);
        // An option that takes a value must appear in --help as its name followed by " <", that
        // is, with its value in angle brackets after it.
        EXPECT_TRUE(has(help, dashed + (o.valueName.empty() ? "" : " <"))) << "--help";
        EXPECT_TRUE(mentionsOption(readme(), dashed)) << "the README";
        // The help window lists what batch mode takes, with the help line.
        EXPECT_EQ(has(window, dashed + (o.valueName.empty() ? "" : " " + std::string(o.valueName)) +
                                  ": " + std::string(o.help)),
                  o.batch);
    }
}

TEST(Usage, TheSynopsisNamesOnlyOptionsThatExist) {
    // --help and --version are known even though the option table does not list them.
    std::set<std::string> known{"--help", "--version"};
    for (const app::OptionHelp& o : app::optionHelp())
        known.insert("--" + std::string(o.name));
    for (std::string_view line : app::kSynopsis) {
        SCOPED_TRACE(line);
        std::istringstream words{std::string(line)};
        for (std::string w; words >> w;) {
            // Only words that hold "--" are looked at, from the "--" onwards.
            const std::size_t at = w.find("--");
            if (at == std::string::npos) continue;
            std::string name = w.substr(at);
            // Cuts the name at the first character that is neither a lowercase letter nor a dash.
            // Example: "--dir]" gives "--dir", and "[--iterations" gives "--iterations".
            name = name.substr(0, name.find_first_not_of("abcdefghijklmnopqrstuvwxyz-"));
            EXPECT_TRUE(known.count(name)) << name;
        }
        // Only the first 30 characters of each synopsis line need to appear in --help.
        EXPECT_TRUE(has(helpText(), std::string(line.substr(0, 30)))) << "--help";
        // In the manual, each synopsis line comes after ".B tavlen" on a line of its own, with the
        // line's first word dropped and its dashes written in roff.
        EXPECT_TRUE(has(manual(), ".B tavlen\n" + inRoff(line.substr(line.find(' ') + 1))))
            << "the manual page";
    }
}

TEST(Usage, EveryKeyHasItsHelpInEveryText) {
    // All the help lines joined together, so that a key without a line of its own can be found
    // named inside another key's line.
    std::string allHelp;
    for (const form::ShortcutKey& k : form::kShortcutKeys)
        allHelp += std::string(k.help) + "\n";
    for (const form::ShortcutKey& k : form::kShortcutKeys) {
        SCOPED_TRACE(std::string(k.name));
        // A key without a line of its own is named in another key's line.
        if (k.help.empty())
            EXPECT_TRUE(has(allHelp, " " + std::string(k.name) + ":")) << "no help line names it";
        else
            EXPECT_EQ(k.help.rfind(std::string(k.name), 0), 0u) << "its line starts with its name";
        EXPECT_TRUE(has(readme(), std::string(k.name))) << "the README";
        EXPECT_TRUE(has(manual(), inRoff(k.name))) << "the manual page";
    }
}

TEST(Usage, EveryScriptVerbHasOneHelpRowInEveryText) {
    // Walks every verb value from 0 up to and including ScriptVerb::End, counting how many rows of
    // kVerbHelp belong to each one.
    for (int v = 0; v <= static_cast<int>(program::ScriptVerb::End); ++v) {
        int rows = 0;
        for (const program::VerbHelp& h : program::kVerbHelp) {
            if (static_cast<int>(h.verb) != v) continue;
            ++rows;
            // The verb's name is its usage text up to the first space.
            const std::string name(h.usage.substr(0, h.usage.find(' ')));
            SCOPED_TRACE(name);
            EXPECT_GT(h.help.size(), 10u);
            EXPECT_TRUE(has(readme(), "`" + name)) << "the README";
            EXPECT_TRUE(has(manual(), ".BI \"" + inRoff(name) + " \"")) << "the manual page";
        }
        // Exactly one row per verb: a verb with no row, or with two, fails here.
        EXPECT_EQ(rows, 1) << "verb " << v;
    }
}

TEST(Usage, EveryExitStatusIsInHelpAndTheManualPage) {
    const std::string help = helpText();
    for (const app::ExitStatus& e : app::kExitStatuses) {
        const std::string code = std::to_string(e.code);
        // In --help each status is indented by two spaces, then comes its code and the first 20
        // characters of its meaning.
        EXPECT_TRUE(has(help, "  " + code + " " + std::string(e.meaning.substr(0, 20)))) << code;
        // In the manual each status is a .TP entry: its code in bold, then its meaning in roff on
        // the next line.
        EXPECT_TRUE(has(manual(), ".TP\n.B " + code + "\n" + inRoff(e.meaning))) << code;
    }
}

TEST(Usage, TheManualPageHasEveryTableInPlaceOfItsMark) {
    for (const char* mark :
         {"@SYNOPSIS@", "@KEYS@", "@SCRIPT_VERBS@", "@JOURNAL_VERBS@", "@EXIT_STATUS@"}) {
        // Each mark stands on a line of its own in the template, and the built page must keep none
        // of them.
        EXPECT_TRUE(has(sourceText("packaging/tavlen.h2m.in"), std::string(mark) + "\n")) << mark;
        EXPECT_FALSE(has(manual(), mark)) << mark;
    }
    for (const char* section : {"[RECORDINGS AND REPLAYS]", "[FILMS]", "[KEYS]", "[EXIT STATUS]"})
        EXPECT_TRUE(has(manual(), section)) << section;
}

}  // namespace
