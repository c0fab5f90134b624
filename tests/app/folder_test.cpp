// The folder test that decides where events.txt and tallyho.txt go.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "app/files_folder.h"
#include "tests/qt_test_support.h"

namespace {

TEST(DataFolder, OnlyAnExistingWritableFolderTakesTheFiles) {
    apptest::TempFolder dir;
    // A plain file sits beside the missing path to show that existing is not enough: it must be a
    // folder.
    std::ofstream(dir.path() / "plain-file") << "x";
    struct Case {
        std::string folder;
        bool writable;
    };
    const Case cases[] = {
        {dir.str(), true},
        {(dir.path() / "missing").string(), false},
        {(dir.path() / "plain-file").string(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::folderWritable(c.folder), c.writable) << c.folder;
    // The probe leaves nothing behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(DataFolder, TheBuildTreeAndWhatLiesInsideItCount) {
    apptest::TempFolder dir;
    std::filesystem::create_directories(dir.path() / "build" / "app");
    // build-other begins with the same letters as build but is a different folder, so insideFolder
    // must compare whole path parts.
    std::filesystem::create_directories(dir.path() / "build-other");
    const std::string tree = (dir.path() / "build").string();
    struct Case {
        std::string folder;
        bool inside;
    };
    const Case cases[] = {
        {tree, true},
        {tree + "/app", true},
        {tree + "/app/../app/", true},
        {(dir.path() / "build-other").string(), false},
        {dir.str(), false},
        {"/usr/local/bin", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::insideFolder(c.folder, tree), c.inside) << c.folder;
    // An empty tree holds nothing.
    EXPECT_FALSE(app::insideFolder(tree, ""));
}

TEST(DataFolder, FoldersOfTheSystemAndBinFoldersOfPrefixesAreInstalled) {
    apptest::TempFolder dir;
    // The link to /usr/bin must count as installed, so the link is followed.
    std::filesystem::create_directory_symlink("/usr/bin", dir.path() / "link-to-usr-bin");
    struct Case {
        std::string folder;
        bool installed;
    };
    // /usrdata, /optical and /srv/robin share letters with /usr, /opt and bin but not a whole path
    // part, so none counts as installed.
    const Case cases[] = {
        {"/usr/bin", true},
        {"/usr/local/bin", true},
        {"/usr/games", true},
        {"/bin", true},
        {"/opt/tavlen", true},
        {"/opt/tavlen/bin", true},
        {"/snap/tavlen/12/usr/bin", true},
        {"/home/ann/.local/bin", true},
        {"/home/ann/bin", true},
        {"/home/ann/bin/", true},
        {(dir.path() / "link-to-usr-bin").string(), true},
        {"/home/ann/tavlen-1.0", false},
        {"/usrdata/tavlen", false},
        {"/optical/tavlen", false},
        {"/srv/robin", false},
        {dir.str(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::installedFolder(c.folder), c.installed) << c.folder;
}

TEST(DataFolder, OnlyAWritableFolderOfTheProgramsOwnTakesItsFiles) {
    apptest::TempFolder dir;
    for (const char* sub : {"portable", "bin", "build/app"})
        std::filesystem::create_directories(dir.path() / sub);
    const std::string user = (dir.path() / "user").string();
    const std::string tree = (dir.path() / "build").string();
    struct Case {
        std::string programFolder;
        std::string files;
    };
    // Only the writable, non-installed portable folder keeps its own files; a bin folder, a folder
    // in the build tree, a missing folder and an empty path all send the files to the user folder.
    const Case cases[] = {
        {(dir.path() / "portable").string(), (dir.path() / "portable").string()},
        {(dir.path() / "bin").string(), user},
        {(dir.path() / "build/app").string(), user},
        {(dir.path() / "missing").string(), user},
        {"", user},
        // Root may write there, and still the files never go into the installation.
        {"/usr/bin", user},
        {"/usr/local/bin", user},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::filesFolderFor(c.programFolder, user, tree), c.files) << c.programFolder;
}

TEST(DataFolder, ProgramCopiedOutOfTheBuildFindsItsFolderItself) {
    // Batch mode without --dir keeps its files where the window would; the
    // current folder only gets the table asked for.
    apptest::TempFolder dir;
    const auto data = dir.path() / "data";
    const auto elsewhere = dir.path() / "elsewhere";
    struct Case {
        const char* programFolder;
        std::filesystem::path files;
    };
    const Case cases[] = {
        {"portable", dir.path() / "portable"},
        {"bin", data / "tavlen"},
    };
    for (const Case& c : cases) {
        const auto folder = dir.path() / c.programFolder;
        std::filesystem::create_directories(folder);
        std::filesystem::create_directories(elsewhere);
        std::filesystem::copy_file(TAVLEN_BINARY, folder / "tavlen");
        // The copy runs from a third folder with XDG_DATA_HOME pointing at data, so the files'
        // place can be told apart from both the program's folder and the current folder.
        const std::string command = "cd '" + elsewhere.string() +
                                    "' && QT_QPA_PLATFORM=offscreen XDG_DATA_HOME='" +
                                    data.string() + "' '" + (folder / "tavlen").string() +
                                    "' --batch --scenario 1 --dump-table table.csv 2>/dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.programFolder;
        // In portable the files sit beside the program; a bin folder sends them to data/tavlen.
        EXPECT_TRUE(std::filesystem::exists(c.files / "events.txt")) << c.programFolder;
        EXPECT_TRUE(std::filesystem::exists(c.files / "tallyho.txt")) << c.programFolder;
        std::vector<std::string> left;
        for (const auto& e : std::filesystem::directory_iterator(elsewhere))
            left.push_back(e.path().filename().string());
        // The current folder holds only the table asked for.
        EXPECT_EQ(left, std::vector<std::string>{"table.csv"}) << c.programFolder;
        // Both folders are removed after each case, so the next case starts empty.
        std::filesystem::remove_all(elsewhere);
        std::filesystem::remove_all(data);
    }
}

TEST(DataFolder, ProgramInItsBuildFolderKeepsItsFilesInTheUserFolder) {
    // The test program itself lies in the build tree, as build/app/tavlen does.
    apptest::application();
    apptest::TempFolder home;
    // XDG_DATA_HOME is saved and put back, or unset if it was unset, before any check, so later
    // tests see the environment as it was.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(home.str()));
    const std::string folder = app::dataFolder();
    if (wasSet)
        qputenv("XDG_DATA_HOME", saved);
    else
        qunsetenv("XDG_DATA_HOME");
    // The folder found lies outside the build tree, inside the given XDG_DATA_HOME, and is
    // writable.
    EXPECT_FALSE(app::insideFolder(folder, TAVLEN_BUILD_TREE)) << folder;
    EXPECT_TRUE(app::insideFolder(folder, home.str())) << folder;
    EXPECT_TRUE(app::folderWritable(folder)) << folder;
}

}  // namespace
