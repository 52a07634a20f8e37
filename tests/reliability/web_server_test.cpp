// The web build's static server (web/serve.mjs) keeps to its folder: runs its Node check,
// tests/web/serve_test.mjs, when Node is installed (tools/install-deps.sh --web), else skips.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(WebServer, RefusesEveryPathOutsideTheSite) {
    if (std::system("node --version >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "node is not installed (tools/install-deps.sh --web installs it): web/serve.mjs is not checked";
    }
    // This file's own path leads to the source tree (the build passes absolute source paths).
    const std::filesystem::path script = std::filesystem::path(__FILE__).parent_path().parent_path() / "web" / "serve_test.mjs";
    ASSERT_TRUE(std::filesystem::exists(script)) << script;
    const std::string command = "node '" + script.string() + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
}

}  // namespace
