// The folder test that decides where events.txt and tallyho.txt go.
#include <gtest/gtest.h>

#include <fstream>

#include "app/files_folder.h"
#include "tests/qt_test_support.h"

namespace {

TEST(DataFolder, OnlyAnExistingWritableFolderTakesTheFiles) {
    apptest::TempFolder dir;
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
    EXPECT_FALSE(app::insideFolder(tree, ""));
}

TEST(DataFolder, ProgramInItsBuildFolderKeepsItsFilesInTheUserFolder) {
    // The test program itself lies in the build tree, as build/app/tavlen does.
    apptest::application();
    apptest::TempFolder home;
    const bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(home.str()));
    const std::string folder = app::dataFolder();
    if (wasSet)
        qputenv("XDG_DATA_HOME", saved);
    else
        qunsetenv("XDG_DATA_HOME");
    EXPECT_FALSE(app::insideFolder(folder, TAVLEN_BUILD_TREE)) << folder;
    EXPECT_TRUE(app::insideFolder(folder, home.str())) << folder;
    EXPECT_TRUE(app::folderWritable(folder)) << folder;
}

}  // namespace
