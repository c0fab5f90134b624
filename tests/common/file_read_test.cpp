// The one file reader: what a path names decides, never waiting on a FIFO
// where a file is expected; streams where they are the point; each kind's cap.
#include "common/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/test_folder.h"

namespace {

namespace fs = std::filesystem;

// Each kind's name appears in the refusal text and 10 is its byte cap. Only the kind built with
// true reads "-" and /dev/stdin as streams; with kTen, "-" is reported as not existing.
constexpr common::FileKind kTen{"a test file", 10};
constexpr common::FileKind kTenStream{"a test stream", 10, true};

void writeText(const fs::path& p, const std::string& text) {
    // Binary mode writes the text exactly as given.
    std::ofstream(p, std::ios::binary) << text;
}

struct ReadCase {
    const char* what;
    std::string path;  ///< inside the test's folder unless absolute
    common::FileKind kind;
    bool ok;
    // Holds the expected content when ok is true, or the expected reason when it is false.
    std::string bytesOrReason;
};

TEST(FileRead, WhatThePathNamesDecides) {
    const fs::path dir = testsupport::freshFolder("tavlen-file-read");
    writeText(dir / "ten", "0123456789");
    writeText(dir / "eleven", "0123456789A");
    writeText(dir / "empty", "");
    fs::create_directory(dir / "folder");
    // The FIFO has no writer, so a blocking open or read would hang; its cases check that it is
    // refused without waiting.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir / "ten", dir / "link");
    fs::create_symlink(dir / "nowhere", dir / "dangling");

    const ReadCase cases[] = {
        {"a file at its cap", "ten", kTen, true, "0123456789"},
        {"an empty file", "empty", kTen, true, ""},
        {"a link to a file", "link", kTen, true, "0123456789"},
        {"a file past its cap", "eleven", kTen, false,
         "it is larger than 10 bytes, the most a test file can be"},
        {"nothing there", "missing", kTen, false, "it does not exist"},
        {"a link to nothing", "dangling", kTen, false, "it does not exist"},
        {"a folder", "folder", kTen, false, "it is a folder"},
        // Opened without waiting for a writer, and refused.
        {"a FIFO", "fifo", kTen, false, "it is a FIFO, not a file"},
        {"a FIFO where streams are read", "fifo", kTenStream, false, "it is a FIFO, not a file"},
        {"a device", "/dev/null", kTen, false, "it is a device, not a file"},
        {"standard input where a file is expected", "-", kTen, false, "it does not exist"},
        {"an empty name", "", kTen, false, "it does not exist"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path =
            c.path.empty() || c.path[0] == '/' || c.path == "-" ? c.path : (dir / c.path).string();
        // bytes starts non-empty, so the checks below can see that a failure clears it.
        std::string bytes = "left over";
        const common::FileResult r = common::readWholeFile(path, c.kind, bytes);
        EXPECT_EQ(r.ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(bytes, c.bytesOrReason);
        } else {
            EXPECT_EQ(r.reason, c.bytesOrReason);
            // The error is "cannot read <path>: <reason>", with an empty path shown as "".
            EXPECT_EQ(r.error, "cannot read " + (path.empty() ? "\"\"" : path) + ": " + r.reason);
            EXPECT_EQ(bytes, "");
        }
    }
    fs::remove_all(dir);
}

/// Runs `read` with standard input coming from a pipe that holds `text`.
template <typename Read>
common::FileResult withStandardInput(const std::string& text, Read&& read) {
    int p[2];
    EXPECT_EQ(::pipe(p), 0);
    // The whole text is written before anything reads, so it must fit in the pipe's buffer. The
    // write end is closed next so the reader meets end of file right after the text.
    EXPECT_EQ(::write(p[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(p[1]);
    // Standard input is saved and put back after read, so later tests still have it.
    const int saved = ::dup(STDIN_FILENO);
    ::dup2(p[0], STDIN_FILENO);
    ::close(p[0]);
    const common::FileResult r = read();
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    return r;
}

TEST(FileRead, StreamsAreReadToTheirEndWithinTheCap) {
    // Three names for standard input, each read through the stream kind.
    for (const char* name : {"-", "/dev/stdin", "/dev/fd/0"}) {
        SCOPED_TRACE(name);
        std::string bytes;
        common::FileResult r = withStandardInput(
            "0 click A\n", [&] { return common::readWholeFile(name, kTenStream, bytes); });
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_EQ(bytes, "0 click A\n");
        // Eleven bytes against a cap of 10: the stream is refused and the output string is left
        // empty.
        r = withStandardInput("0123456789A",
                              [&] { return common::readWholeFile(name, kTenStream, bytes); });
        EXPECT_EQ(r.reason, "it is larger than 10 bytes, the most a test stream can be");
        EXPECT_EQ(bytes, "");
    }
}

TEST(FileRead, ReadErrorsAreReported) {
    // A descriptor of a folder reads with an error, which the reader passes on.
    const fs::path dir = testsupport::freshFolder("tavlen-file-read");
    // Reading through /dev/fd/N of a folder fails with EISDIR, and the reader puts its text in
    // parentheses after "it cannot be read".
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    std::string bytes;
    const common::FileResult r =
        common::readWholeFile("/dev/fd/" + std::to_string(fd), kTenStream, bytes);
    ::close(fd);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, "it cannot be read (Is a directory)");
    fs::remove_all(dir);
}

// The largest unit the size is whole in is chosen. 65536 is 64 KiB; 1025 is no multiple of 1024,
// so it stays in bytes; 2^30+1024 is not whole in MiB, so it becomes 1048577 KiB.
TEST(FileRead, CapsAreNamedInTheUnitsTheyAreWholeIn) {
    EXPECT_EQ(common::sizeText(1), "1 byte");
    EXPECT_EQ(common::sizeText(1000), "1000 bytes");
    EXPECT_EQ(common::sizeText(1025), "1025 bytes");
    EXPECT_EQ(common::sizeText(64 * 1024), "64 KiB");
    EXPECT_EQ(common::sizeText(std::size_t{256} << 20), "256 MiB");
    EXPECT_EQ(common::sizeText(std::size_t{1} << 30), "1 GiB");
    EXPECT_EQ(common::sizeText((std::size_t{1} << 30) + 1024), "1048577 KiB");
}

}  // namespace
