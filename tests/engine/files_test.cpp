/*
 * Checks reading, atomic writing and copying of whole files against a real folder on disk. Each
 * test gets an empty folder of its own, made before it runs and removed after it. The write tests
 * rely on the temporary file being the target's path plus `.tmp`: they look for leftovers there or
 * block that path to force a failure.
 */
#include "engine/core/files.hpp"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("orvane_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left if it ended before `TearDown`.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

TEST_F(FilesTest, WriteThenReadGivesTheSameBytes) {
    // The zero byte is appended as a character, because a string built from a literal would end
    // there; a reader that stops at zero loses `tail`.
    const std::string contents = std::string("{\"名\":1}\n") + '\0' + "tail";
    ASSERT_TRUE(engine::write_file_atomic(path("save"), contents));
    EXPECT_EQ(engine::read_file(path("save")).value_or(""), contents);
    EXPECT_FALSE(fs::exists(path("save.tmp")));
    // Shorter than the first contents, so any old bytes left at the end would show.
    ASSERT_TRUE(engine::write_file_atomic(path("save"), "short"));
    EXPECT_EQ(engine::read_file(path("save")).value_or(""), "short");
}

TEST_F(FilesTest, MissingFileReadsAsNothing) {
    EXPECT_FALSE(engine::read_file(path("absent")).has_value());
    EXPECT_FALSE(engine::file_exists(path("absent")));
    EXPECT_FALSE(engine::file_exists(folder_.string()));  // a folder is no file
}

TEST_F(FilesTest, FailedWriteLeavesTheOldFileWhole) {
    ASSERT_TRUE(engine::write_file_atomic(path("save"), "old contents"));
    // A folder in the temporary file's place makes the write fail before the rename.
    fs::create_directory(path("save.tmp"));
    EXPECT_FALSE(engine::write_file_atomic(path("save"), "new contents"));
    // The old contents must survive because the target is only replaced by the final rename.
    EXPECT_EQ(engine::read_file(path("save")).value_or(""), "old contents");
    // Writing into a folder that does not exist fails too, and reports it.
    EXPECT_FALSE(engine::write_file_atomic(path("no/such/folder/save"), "x"));
}

TEST_F(FilesTest, StaleTemporaryFromACrashIsReplaced) {
    ASSERT_TRUE(engine::write_file_atomic(path("save"), "old contents"));
    ASSERT_TRUE(engine::write_file_atomic(path("save.tmp"), "half a sa"));  // a crash mid-write
    EXPECT_EQ(engine::read_file(path("save")).value_or(""), "old contents");
    ASSERT_TRUE(engine::write_file_atomic(path("save"), "new contents"));
    EXPECT_EQ(engine::read_file(path("save")).value_or(""), "new contents");
}

TEST_F(FilesTest, CopyKeepsTheBytes) {
    ASSERT_TRUE(engine::write_file_atomic(path("save"), "keep me"));
    ASSERT_TRUE(engine::copy_file(path("save"), path("save.bad")));
    EXPECT_EQ(engine::read_file(path("save.bad")).value_or(""), "keep me");
    EXPECT_FALSE(engine::copy_file(path("absent"), path("other")));
    // A failed copy must not leave an empty destination behind.
    EXPECT_FALSE(engine::file_exists(path("other")));
}

}  // namespace
