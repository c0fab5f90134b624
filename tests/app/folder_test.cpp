// The folder test that decides where events.txt and tallyho.txt go.
#include <gtest/gtest.h>

#include <fstream>

#include "app/qt_folder.h"
#include "qt_test_support.h"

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

}  // namespace
