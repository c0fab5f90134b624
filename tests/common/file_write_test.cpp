// The one rule for writing whole files: regular files and new paths are
// replaced atomically, links are followed, devices and FIFOs are written
// through, and a failure names the file and leaves nothing behind.
#include "common/file_write.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "tests/test_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;

struct FileWrite : ::testing::Test {
    fs::path dir = testsupport::freshFolder("tavlen-file-write");
    ~FileWrite() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    /// The names in the folder, to see that no temporary file stayed.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    static void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
};

TEST_F(FileWrite, NewAndExistingFilesAreReplacedWhole) {
    const fs::path p = dir / "table.csv";
    ASSERT_TRUE(common::writeWholeFile(p.string(), "first\n"));
    EXPECT_EQ(readFile(p), "first\n");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);

    // A longer old file is not left with a tail; its permissions stay.
    write(p, "a much longer old content\n");
    ::chmod(p.c_str(), 0640);
    ASSERT_TRUE(common::writeWholeFile(p.string(), "new"));
    EXPECT_EQ(readFile(p), "new");
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(names(), std::vector<std::string>{"table.csv"});
}

TEST_F(FileWrite, LinksAreFollowedAndTheirTargetsReplaced) {
    fs::create_directory(dir / "real");
    write(dir / "real" / "target.txt", "stale");
    struct Case {
        std::string link;
        std::string pointsTo;
    };
    const Case cases[] = {
        {"absolute", (dir / "real" / "target.txt").string()},
        {"relative", "real/target.txt"},
        {"second", "absolute"},  // a link to a link
    };
    for (const Case& c : cases) {
        fs::create_symlink(c.pointsTo, dir / c.link);
        ASSERT_TRUE(common::writeWholeFile((dir / c.link).string(), "via " + c.link)) << c.link;
        EXPECT_TRUE(fs::is_symlink(dir / c.link)) << c.link;
        EXPECT_EQ(readFile(dir / "real" / "target.txt"), "via " + c.link);
    }
    // A link to nothing yet creates its target.
    fs::create_symlink("real/new.txt", dir / "dangling");
    ASSERT_TRUE(common::writeWholeFile((dir / "dangling").string(), "made"));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling"));
    EXPECT_EQ(readFile(dir / "real" / "new.txt"), "made");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator()), 2);
}

TEST_F(FileWrite, FullDeviceFailsAndStaysADevice) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    fs::create_symlink("/dev/full", dir / "full-link");
    for (const std::string& path : {std::string("/dev/full"), (dir / "full-link").string()}) {
        const common::FileWriteResult r = common::writeWholeFile(path, "row,name\n");
        EXPECT_FALSE(r.ok) << path;
        EXPECT_EQ(r.error, "cannot write " + path + ": " + std::strerror(ENOSPC));
        struct stat st {};
        ASSERT_EQ(::stat("/dev/full", &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
    EXPECT_TRUE(fs::is_symlink(dir / "full-link"));
    EXPECT_EQ(names(), std::vector<std::string>{"full-link"});
}

TEST_F(FileWrite, NullDeviceAndOpenDescriptorsAreWrittenThrough) {
    EXPECT_TRUE(common::writeWholeFile("/dev/null", "gone"));
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));

    // /dev/fd/N writes into descriptor N itself, here a pipe.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string viaFd = "/dev/fd/" + std::to_string(ends[1]);
    const std::string viaProc = "/proc/self/fd/" + std::to_string(ends[1]);
    EXPECT_TRUE(common::writeWholeFile(viaFd, "one,"));
    EXPECT_TRUE(common::writeWholeFile(viaProc, "two"));
    ::close(ends[1]);
    char buf[16] = {};
    EXPECT_EQ(::read(ends[0], buf, sizeof buf), 7);
    EXPECT_STREQ(buf, "one,two");
    ::close(ends[0]);
}

/// Every name by which the program can call its own open descriptor `fd`.
std::vector<std::string> namesOfDescriptor(int fd, const fs::path& dir) {
    const std::string n = std::to_string(fd);
    const std::string pid = std::to_string(::getpid());
    const std::string tid = std::to_string(::syscall(SYS_gettid));
    // From the current folder up to the root and down again.
    std::string up;
    for (const auto& part : fs::current_path().relative_path())
        if (!part.empty()) up += "../";
    std::vector<std::string> names = {
        "/dev/fd/" + n,
        "/proc/self/fd/" + n,
        "/proc/thread-self/fd/" + n,
        "/proc/" + pid + "/fd/" + n,
        "/proc/" + pid + "/task/" + pid + "/fd/" + n,
        "/proc/self/task/" + tid + "/fd/" + n,
        "/proc/" + tid + "/fd/" + n,
        "/proc/thread-self/../../fd/" + n,
        "/proc//self/./fd/" + n,
        "//dev/fd/" + n,
        "/dev/./fd/" + n,
        up + "proc/self/fd/" + n,
        (dir / ("link-to-fd-" + n)).string(),
        (dir / ("link-to-link-" + n)).string(),
    };
    fs::create_symlink("/dev/fd/" + n, dir / ("link-to-fd-" + n));
    fs::create_symlink("link-to-fd-" + n, dir / ("link-to-link-" + n));
    return names;
}

TEST_F(FileWrite, EveryNameOfAnOpenDescriptorWritesThroughIt) {
    // A regular file open for writing, with a few bytes written to it: a name
    // of its descriptor goes on after them in the same file, which is neither
    // replaced nor cut.
    const fs::path file = dir / "opened.csv";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "head", 4), 4);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    std::string expected = "head";
    for (const std::string& name : namesOfDescriptor(fd, dir)) {
        SCOPED_TRACE(name);
        const common::FileWriteResult r = common::writeWholeFile(name, "," + name);
        EXPECT_TRUE(r.ok) << r.error;
        expected += "," + name;
        EXPECT_EQ(readFile(file), expected);
        struct stat now {};
        ASSERT_EQ(::stat(file.c_str(), &now), 0);
        EXPECT_EQ(now.st_ino, before.st_ino) << "the file was replaced";
    }
    ::close(fd);
    for (const std::string& name : names())
        EXPECT_EQ(name.find(".opened.csv."), std::string::npos) << "a temporary file: " << name;
}

TEST_F(FileWrite, StandardOutputAndErrorByTheirNamesAreTheDescriptorsThemselves) {
    const fs::path file = dir / "streams.txt";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    std::fflush(nullptr);
    for (const auto& [stream, name] :
         {std::pair{STDOUT_FILENO, "/dev/stdout"}, std::pair{STDERR_FILENO, "/dev/stderr"}}) {
        const int saved = ::dup(stream);
        ASSERT_GE(saved, 0);
        ::dup2(fd, stream);
        const common::FileWriteResult r = common::writeWholeFile(name, name);
        ::dup2(saved, stream);
        ::close(saved);
        EXPECT_TRUE(r.ok) << r.error;
    }
    ::close(fd);
    EXPECT_EQ(readFile(file), "/dev/stdout/dev/stderr");
}

TEST_F(FileWrite, NamesOfAnotherProcesssDescriptorsAreFollowedAsLinks) {
    // A child shares the open file but not the descriptor: its name leads to
    // the file, which is replaced by the rule, and the parent's descriptor
    // keeps the old one.
    const fs::path file = dir / "shared.csv";
    for (const bool task : {false, true}) {
        SCOPED_TRACE(task ? "by the task" : "by the process");
        write(file, "old");
        const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::pause();
            ::_exit(0);
        }
        const std::string pid = std::to_string(child);
        const std::string name =
            "/proc/" + pid + (task ? "/task/" + pid : "") + "/fd/" + std::to_string(fd);
        EXPECT_TRUE(common::writeWholeFile(name, "new"));
        EXPECT_EQ(readFile(file), "new");
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(fd);
    }
}

TEST_F(FileWrite, NamesThatOnlyLookLikeADescriptorAreFiles) {
    // A folder of this program's that is called "fd", numbers with a leading
    // zero (the kernel's /proc has none of those) and numbers beside a "fd"
    // that is not the table of descriptors are written as files.
    fs::create_directories(dir / "proc" / "self" / "fd");
    fs::create_directories(dir / "dev" / "fd");
    const std::string n = std::to_string(STDOUT_FILENO);
    for (const fs::path& p : {dir / "proc" / "self" / "fd" / n, dir / "dev" / "fd" / n}) {
        ASSERT_TRUE(common::writeWholeFile(p.string(), "a file")) << p;
        EXPECT_EQ(readFile(p), "a file");
    }
    for (const char* name : {"/dev/fd/01", "/proc/self/fd/+1", "/proc/self/fd/1x"}) {
        const common::FileWriteResult r = common::writeWholeFile(name, "never shown");
        EXPECT_FALSE(r.ok) << name;
    }
}

TEST_F(FileWrite, FifoIsWrittenThroughWhenReadAndRefusedAtOnceWhenNot) {
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Nobody reads: the write fails at once instead of waiting.
    const common::FileWriteResult alone = common::writeWholeFile(fifo.string(), "x");
    EXPECT_FALSE(alone.ok);
    EXPECT_NE(alone.error.find(fifo.string()), std::string::npos);

    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(common::writeWholeFile(fifo.string(), "through the pipe"));
    char buf[32] = {};
    EXPECT_EQ(::read(reader, buf, sizeof buf), 16);
    EXPECT_STREQ(buf, "through the pipe");
    ::close(reader);
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(names(), std::vector<std::string>{"pipe"});
}

TEST_F(FileWrite, PathsThatCannotBeWrittenFailAndLeaveNothing) {
    fs::create_directory(dir / "folder");
    write(dir / "plain", "x");
    fs::create_symlink("loop-b", dir / "loop-a");
    fs::create_symlink("loop-a", dir / "loop-b");
    struct Case {
        fs::path path;
        int error;
    };
    const Case cases[] = {
        {dir / "folder", EISDIR},
        {dir / "missing" / "t.csv", ENOENT},
        {dir / "plain" / "t.csv", ENOTDIR},
        {dir / "loop-a", ELOOP},
    };
    for (const Case& c : cases) {
        const common::FileWriteResult r = common::writeWholeFile(c.path.string(), "data");
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_EQ(r.error, "cannot write " + c.path.string() + ": " + std::strerror(c.error));
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_EQ(readFile(dir / "plain"), "x");
    EXPECT_EQ(names(), (std::vector<std::string>{"folder", "loop-a", "loop-b", "plain"}));
}

TEST_F(FileWrite, AStagedFileWhoseTargetBecameAFolderFailsAndLeavesNothing) {
    // Between staging and putting in place another program made a folder of
    // the name: the rename fails, and that is said, not taken for success.
    common::StagedFile staged((dir / "t.csv").string());
    ASSERT_TRUE(staged.opened());
    write(staged.writePath(), "data");
    fs::create_directory(dir / "t.csv");
    const common::FileWriteResult r = staged.commit();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "cannot write " + (dir / "t.csv").string() + ": " + std::strerror(EISDIR));
    EXPECT_TRUE(fs::is_directory(dir / "t.csv"));
    EXPECT_EQ(names(), (std::vector<std::string>{"t.csv"}));
}

TEST_F(FileWrite, FileSizeLimitFailsTheWriteAndLeavesNothingBehind) {
    write(dir / "run.tavlen", "old");
    const std::string big(8192, 'x');
    // In a child: the limit holds for the whole process, and the signal that
    // would end it is ignored, so the write fails instead.
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
        for (const fs::path& p : {dir / "run.tavlen", dir / "table.csv"}) {
            const common::FileWriteResult r = common::writeWholeFile(p.string(), big);
            if (r.ok || r.error != "cannot write " + p.string() + ": " + std::strerror(EFBIG))
                ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readFile(dir / "run.tavlen"), "old");
    EXPECT_EQ(names(), std::vector<std::string>{"run.tavlen"});
}

/// Runs `check` in a child process as an ordinary user (root may write
/// anywhere); returns the child's exit status.
int asOrdinaryUser(const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(FileWrite, UnwritableFolderKeepsTheOldFile) {
    const fs::path locked = dir / "locked";
    fs::create_directory(locked);
    write(locked / "tallyho.txt", "old");
    ::chmod((locked / "tallyho.txt").c_str(), 0666);
    ::chmod(locked.c_str(), 0555);
    ::chmod(dir.c_str(), 0755);
    const std::string path = (locked / "tallyho.txt").string();
    const int status = asOrdinaryUser([&path] {
        const common::FileWriteResult r = common::writeWholeFile(path, "new");
        return !r.ok && r.error == "cannot write " + path + ": " + std::strerror(EACCES);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readFile(locked / "tallyho.txt"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);
}

}  // namespace
