// Ten simulated minutes of tools/soak (spins, page moves, overlays, farm and ranch work, a
// pause with an offline gap at the end): the tool must end cleanly — in a sanitized build that
// also means no leak and no sanitizer report, which end it with another status — with every
// frame stepped, spins played and every save on the disk.
//
// `SOAK` names another soak binary; by default it is the one of this build tree.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "engine/core/files.hpp"

namespace {

namespace fs = std::filesystem;

std::string tool_path() {
    if (const char* env = std::getenv("SOAK"); env && *env) return env;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / "tools" / "soak" / "soak").string();
}

// The number after `word` in `line`, or -1.
long long figure(const std::string& line, const std::string& word) {
    std::istringstream in(line);
    for (std::string w; in >> w;) {
        if (w == word) {
            long long v = -1;
            in >> v;
            return v;
        }
    }
    return -1;
}

TEST(Soak, TenSimulatedMinutesEndCleanly) {
    const std::string tool = tool_path();
    ASSERT_TRUE(fs::exists(tool)) << "build tools/soak first: " << tool;
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("orvane_soak_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir);
    const fs::path err = dir.string() + ".stderr";
    const std::string command = "'" + tool + "' '" + dir.string() + "' --hours 0.16666667 --seed 3 2>'" + err.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string done;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        if (std::string(line).rfind("done ", 0) == 0) done = line;
    }
    const int status = ::pclose(pipe);
    const std::string errors = engine::read_file(err.string()).value_or("");
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::remove(err, ec);

    ASSERT_TRUE(WIFEXITED(status)) << errors;
    EXPECT_EQ(WEXITSTATUS(status), 0) << errors;
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
    ASSERT_FALSE(done.empty()) << errors;
    EXPECT_EQ(figure(done, "frames"), 10LL * 60 * 60);
    EXPECT_GT(figure(done, "spins"), 0);
    EXPECT_GT(figure(done, "saves"), 0);
    EXPECT_EQ(figure(done, "save_failures"), 0);
}

}  // namespace
