// A save that returned survives a power cut: after the rename, write_file_atomic flushes the
// folder that holds the file. This binary's own fsync stands in for the C library's (the engine
// is linked in statically, so its calls land here): it notes what each call flushed, then
// flushes it for real.
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "engine/core/files.hpp"

namespace {

std::mutex synced_mutex;
std::vector<std::string> synced;  // what each fsync flushed, as /proc names it

}  // namespace

extern "C" int fsync(int fd) {
    char target[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
    {
        std::lock_guard<std::mutex> lock(synced_mutex);
        synced.push_back(n > 0 ? std::string(target, std::size_t(n)) : std::string());
    }
    return int(::syscall(SYS_fsync, fd));
}

namespace {

namespace fs = std::filesystem;

fs::path fresh(const std::string& name) {
    std::random_device rd;
    const fs::path dir = fs::canonical(fs::temp_directory_path()) / ("orvane_" + name + "_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir);
    return dir;
}

TEST(FolderSync, TheFolderIsFlushedAfterTheFileIsInPlace) {
    const fs::path folder = fresh("sync");
    const std::string path = (folder / "x.save").string();
    {
        std::lock_guard<std::mutex> lock(synced_mutex);
        synced.clear();
    }
    ASSERT_TRUE(engine::write_file_atomic(path, "{}"));
    std::vector<std::string> seen;
    {
        std::lock_guard<std::mutex> lock(synced_mutex);
        seen = synced;
    }
    // The temporary file first (its bytes), then the folder (the rename).
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], path + ".tmp");
    EXPECT_EQ(seen[1], folder.string());
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// The folder sync takes the folder of a bare file name to be the working folder.
TEST(FolderSync, WriteBesideTheWorkingFolderSucceeds) {
    const fs::path folder = fresh("bare");
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    const bool ok = engine::write_file_atomic("bare.save", "contents");
    fs::current_path(before);
    EXPECT_TRUE(ok);
    {
        std::lock_guard<std::mutex> lock(synced_mutex);
        ASSERT_FALSE(synced.empty());
        EXPECT_EQ(synced.back(), folder.string());
    }
    EXPECT_EQ(engine::read_file((folder / "bare.save").string()).value_or(""), "contents");
    EXPECT_FALSE(fs::exists(folder / "bare.save.tmp"));
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// A temporary file a killed write left (even a longer one) is replaced, not appended to.
TEST(FolderSync, LeftoverTemporaryFileIsReplaced) {
    const fs::path folder = fresh("leftover");
    const std::string path = (folder / "x.save").string();
    ASSERT_TRUE(engine::write_file_atomic(path + ".tmp", std::string(4096, '{')));
    ASSERT_TRUE(engine::write_file_atomic(path, "{}"));
    EXPECT_EQ(engine::read_file(path).value_or(""), "{}");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace
