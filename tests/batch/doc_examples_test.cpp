// The example commands of the README and of the manual page, read from those
// files and run as printed in a fresh folder with the program on the PATH, so
// that what a new user copies works and cannot drift from the program. The
// films they make must show a run that moves.
// GCC 12 warns of std::regex's own std::function members in a sanitizer build.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "batch/film.h"
#include "tests/batch/video_probe.h"
#include "tests/qt_test_support.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;

/// The first word of a line that starts an example a user runs: the
/// program itself and the shell's and FFmpeg's commands around it. A block
/// of `make` targets or a synopsis (with "[--") is no example.
bool isExample(const std::string& block) {
    static const std::regex first("^(tavlen|build/app/tavlen|mkdir|cat|printf|ffmpeg) ");
    return std::regex_search(block, first) && block.find("[--") == std::string::npos;
}

/// The README's ```sh blocks that are examples.
std::vector<std::string> readmeExamples(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line, block;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside && line == "```sh") {
            inside = true;
            block.clear();
        } else if (inside && line == "```") {
            inside = false;
            if (isExample(block)) out.push_back(block);
        } else if (inside) {
            block += line + "\n";
        }
    }
    return out;
}

/// The manual page source's examples: the .nf/.RS blocks of [EXAMPLES], with
/// roff's \- and \e read as the characters the page shows.
std::vector<std::string> manualExamples(const std::string& text) {
    std::vector<std::string> out;
    const std::size_t from = text.find("[EXAMPLES]");
    std::istringstream in(text.substr(from == std::string::npos ? text.size() : from));
    std::string line, block;
    bool inside = false;
    while (std::getline(in, line)) {
        if (line.rfind("[", 0) == 0 && line != "[EXAMPLES]") break;
        if (line == ".RS") {
            inside = true;
            block.clear();
        } else if (line == ".RE") {
            inside = false;
            if (isExample(block)) out.push_back(block);
        } else if (inside) {
            line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
            line = std::regex_replace(line, std::regex(R"(\\e)"), "\\");
            block += line + "\n";
        }
    }
    return out;
}

/// The files a block films into: the values of --video, --frames and the
/// output of ffmpeg, its last word.
std::vector<std::pair<std::string, std::string>> filmsOf(const std::string& block) {
    std::vector<std::pair<std::string, std::string>> out;
    const std::string joined = std::regex_replace(block, std::regex("\\\\\n"), " ");
    static const std::regex film("--(video|frames) +([^ \n]+)");
    for (auto it = std::sregex_iterator(joined.begin(), joined.end(), film);
         it != std::sregex_iterator(); ++it)
        out.emplace_back((*it)[1], (*it)[2]);
    static const std::regex ffmpeg("^ffmpeg .* ([^ \n]+)$");
    std::istringstream in(joined);
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_match(line, m, ffmpeg)) out.emplace_back("video", m[1]);
    }
    return out;
}

QImage pngFrame(const fs::path& file) {
    return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
}

/// A fresh folder as a new machine has it for a user who follows the text:
/// the program on the PATH and at build/app/tavlen, its files in the user's
/// folder there, a recording of the window as run.tavlen-recording.
struct UsersFolder {
    apptest::TempFolder dir;
    UsersFolder() {
        const fs::path d = dir.path();
        fs::create_directories(d / "bin");
        fs::create_directories(d / "build" / "app");
        fs::create_symlink(TAVLEN_BINARY, d / "bin" / "tavlen");
        fs::create_symlink(TAVLEN_BINARY, d / "build" / "app" / "tavlen");
        fs::copy_file(
            fs::path(TAVLEN_TEST_DATA) / "recording-format-2" / "recording.tavlen-recording",
            d / "run.tavlen-recording");
    }
};

/// Runs `block` with sh -e in `folder`, after the blocks before it, as the
/// user reading the text would.
void runExample(const UsersFolder& folder, const std::string& source, const std::string& block) {
    SCOPED_TRACE(source + ":\n" + block);
    const fs::path d = folder.dir.path();
    std::ofstream(d / "example.sh") << block;
    const std::string command = "cd '" + d.string() + "' && HOME='" + d.string() +
                                "/home' XDG_DATA_HOME='" + d.string() +
                                "/data' QT_QPA_PLATFORM=offscreen PATH='" + d.string() +
                                "/bin':\"$PATH\" sh -e example.sh >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n"
                                                               << readFile(d / "err.txt");
    for (const auto& [kind, name] : filmsOf(block)) {
        SCOPED_TRACE(kind + " " + name);
        const fs::path film = d / name;
        QImage first, middle, last;
        if (kind == "frames") {
            long long n = 0;
            for (const auto& e : fs::directory_iterator(film))
                n += e.path().extension() == ".png" ? 1 : 0;
            ASSERT_GT(n, 30);
            first = pngFrame(film / batch::frameName(1));
            middle = pngFrame(film / batch::frameName(n / 2));
            last = pngFrame(film / batch::frameName(n));
        } else {
            const testsupport::VideoProbe count = testsupport::probeVideo(film.string());
            ASSERT_TRUE(count.error.empty()) << count.error;
            EXPECT_GT(count.frames, 30);
            const testsupport::VideoProbe probe =
                testsupport::probeVideo(film.string(), count.frames / 2);
            first = probe.first;
            middle = probe.picked;
            last = probe.last;
        }
        // Things move all along: the window is not the same at the start, in
        // the middle and at the end.
        EXPECT_GT(testsupport::meanDifference(first, middle), 0.01);
        EXPECT_GT(testsupport::meanDifference(middle, last), 0.01);
    }
}

TEST(DocExamples, TheReadmesExamplesRunAsPrinted) {
    const auto examples = readmeExamples(readFile(fs::path(TAVLEN_SOURCE_TREE) / "README.md"));
    UsersFolder folder;
    int films = 0;
    for (const std::string& block : examples) {
        films += filmsOf(block).empty() ? 0 : 1;
        runExample(folder, "README.md", block);
    }
    EXPECT_GE(films, 2) << "the README's films were not found";
}

TEST(DocExamples, TheManualPagesExamplesRunAsPrinted) {
    const auto examples =
        manualExamples(readFile(fs::path(TAVLEN_SOURCE_TREE) / "packaging" / "tavlen.h2m.in"));
    UsersFolder folder;
    int films = 0;
    for (const std::string& block : examples) {
        films += filmsOf(block).empty() ? 0 : 1;
        runExample(folder, "packaging/tavlen.h2m.in", block);
    }
    EXPECT_GE(examples.size(), 4u);
    EXPECT_GE(films, 2) << "the manual page's films were not found";
}

}  // namespace
