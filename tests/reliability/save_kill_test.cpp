// Saves that survive kills: tools/save_torture spins and saves in a loop over one data folder
// and is killed with SIGKILL at seeded random moments after it reports it is looping. After
// each kill the save must be whole and hold the last save that returned, or the one after it;
// the next start loads it through the root screen with nothing refused and no backup made.
//
// 200 kills by default; `reliability_tests --kills N` (or ORVANE_SAVE_KILLS=N) runs N.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/recording_audio_backend.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/files.hpp"
#include "engine/core/record.hpp"
#include "engine/platform/host_bridge.hpp"
#include "engine/testing/harness.hpp"
#include "scripts/main/main.hpp"

namespace {

namespace fs = std::filesystem;

int kill_count = 200;

// The tool beside this binary in the build tree, or $SAVE_TORTURE.
std::string tool_path() {
    if (const char* env = std::getenv("SAVE_TORTURE"); env && *env) return env;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / "tools" / "save_torture" / "save_torture").string();
}

fs::path fresh_folder(const std::string& name) {
    std::random_device rd;
    fs::path dir = fs::temp_directory_path() / ("orvane_" + name + "_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir);
    return dir;
}

struct Saved {
    long long stamp = -1;  // -1: nothing printed
    long long spins = 0;
};

// What one run of the tool printed, and how it ended.
struct ToolRun {
    bool ready = false;
    long long ready_stamp = -1;
    long long ready_spins = -1;
    bool ready_backup = false;
    Saved last;
    int saves = 0;
    int status = 0;
    std::string error;  // why the run could not be judged
};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Starts the tool over `folder` and kills it `delay` after its ready line; with a negative delay
// it runs `loops` loops to its end instead.
ToolRun run_tool(const fs::path& folder, std::uint64_t seed, std::chrono::microseconds delay, int loops = 0) {
    ToolRun run;
    int out[2];
    // Close-on-exec: a tool started by another thread must not hold this pipe open.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        run.error = "no pipe";
        return run;
    }
    const std::string tool = tool_path();
    const std::string dir = folder.string();
    const std::string seed_text = std::to_string(seed);
    const std::string loops_text = std::to_string(loops);
    const std::string err_path = (folder.parent_path() / (folder.filename().string() + ".stderr")).string();
    // posix_spawn, not fork: copying this sanitized process's mappings for every kill costs more
    // than the kill itself.
    std::vector<std::string> words = {tool, dir, "--seed", seed_text};
    if (delay.count() < 0) words.insert(words.end(), {"--loops", loops_text});
    std::vector<char*> child_argv;
    for (auto& w : words) child_argv.push_back(w.data());
    child_argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, tool.c_str(), &actions, nullptr, child_argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ::close(out[0]);
        ::close(out[1]);
        run.error = "the tool could not be started: " + tool;
        return run;
    }
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    bool killed = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        if (!killed && delay.count() >= 0 && text.find("ready") != std::string::npos && text.find('\n') != std::string::npos) {
            std::this_thread::sleep_for(delay);
            ::kill(pid, SIGKILL);
            killed = true;
        }
        pollfd p{out[0], POLLIN, 0};
        const int wait_ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
        if (wait_ms <= 0 || ::poll(&p, 1, wait_ms) <= 0) {
            ::kill(pid, SIGKILL);
            run.error = "no output for 60 s";
            break;
        }
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;  // the tool is gone
        text.append(buffer, std::size_t(n));
    }
    ::close(out[0]);
    ::waitpid(pid, &run.status, 0);
    // A killed run's last line may be cut short; a cut line is not a save that was reported.
    text.erase(text.find_last_of('\n') == std::string::npos ? 0 : text.find_last_of('\n') + 1);

    for (const auto& line : lines_of(text)) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "ready") {
            int backup = 0;
            in >> run.ready_stamp >> run.ready_spins >> backup;
            run.ready = true;
            run.ready_backup = backup != 0;
        } else if (word == "saved") {
            Saved s;
            in >> s.stamp >> s.spins;
            if (in) {
                run.last = s;
                ++run.saves;
            }
        }
    }
    const bool died_by_kill = WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL;
    const bool ended = WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
    if (run.error.empty() && !(killed ? died_by_kill : ended)) {
        run.error = "the tool ended by itself (status " + std::to_string(run.status) + "): " +
                    engine::read_file(err_path).value_or("");
    }
    if (run.error.empty() && !run.ready) run.error = "no ready line";
    std::error_code ec;
    fs::remove(err_path, ec);
    return run;
}

// The save in `folder`: its stamp and the saved run's spin count (-1 for an empty run).
struct SaveFile {
    bool whole = false;
    long long stamp = -1;
    long long spins = -1;
};

SaveFile read_save(const fs::path& folder) {
    SaveFile out;
    const auto text = engine::read_file((folder / std::string(orvane::SAVE_FILE_NAME)).string());
    if (!text) return out;
    const auto doc = engine::parse_record(*text);
    if (!doc || !doc->is_object()) return out;
    const auto stamp = engine::as_real(engine::get_object(*doc, "cultivation").value("saved_at_unix", engine::Record()));
    if (!stamp) return out;
    out.whole = true;
    out.stamp = std::llround(*stamp);
    const engine::Record& run = engine::get_object(*doc, "run_state");
    if (!run.empty()) out.spins = engine::get_int(run, "spin_count", -1);
    return out;
}

bool has_backup(const fs::path& folder) {
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().filename().string().find(".bad-") != std::string::npos) return true;
    }
    return false;
}

// One folder killed `kills` times in a row; the first fault found ends it.
struct Chain {
    fs::path folder;
    std::uint64_t seed = 0;
    int kills = 0;
    std::string fault;  // empty: every kill passed
    int saves = 0, ahead = 0, leftover_temporaries = 0;

    void run() {
        std::mt19937_64 rng(seed);
        // From 2 microseconds to 80 milliseconds after the ready line, evenly on a log scale:
        // from inside the first save to a few loops on (a loop takes 5 to 20 ms under sanitizers).
        std::uniform_real_distribution<double> log_delay(std::log(2.0), std::log(80000.0));
        Saved reported;  // the last save any run reported as returned
        long long file_spins = -1, file_stamp = -1;
        for (int k = 0; k < kills && fault.empty(); ++k) {
            const std::string at = folder.filename().string() + ", kill " + std::to_string(k) + ": ";
            const auto delay = std::chrono::microseconds(std::llround(std::exp(log_delay(rng))));
            const ToolRun tool = run_tool(folder, rng(), delay);
            if (!tool.error.empty()) {
                fault = at + tool.error;
                break;
            }
            // The start loaded the last file through the root screen: nothing refused, the run kept.
            if (tool.ready_backup) fault = at + "a section was refused at start-up";
            else if (k > 0 && file_spins >= 0 && tool.ready_spins != file_spins) fault = at + "the saved run was not restored";
            else if (has_backup(folder)) fault = at + "a backup copy was made";
            if (!fault.empty()) break;
            if (tool.saves > 0) reported = tool.last;
            saves += tool.saves;

            const SaveFile file = read_save(folder);
            // At most the one save after the last one reported (or after the start-up's) may
            // have landed.
            const long long newest = (tool.saves > 0 ? reported.stamp : tool.ready_stamp) + 1;
            if (!file.whole) fault = at + "the save is missing or torn";
            else if (file.stamp < reported.stamp || file.stamp < file_stamp) {
                fault = at + "a save that returned was lost: the file holds " + std::to_string(file.stamp) +
                        ", the last reported " + std::to_string(reported.stamp) + ", the last seen " + std::to_string(file_stamp);
            } else if (file.stamp > newest) {
                fault = at + "the file holds " + std::to_string(file.stamp) + ", a save never made (newest " + std::to_string(newest) + ")";
            }
            else if (file.stamp == reported.stamp && file.spins >= 0 && file.spins != reported.spins) fault = at + "the file's spin count differs from the one reported";
            if (!fault.empty()) break;
            if (tool.saves > 0 && file.stamp > reported.stamp) ++ahead;
            file_spins = file.spins;
            file_stamp = file.stamp;
            if (fs::exists(folder / (std::string(orvane::SAVE_FILE_NAME) + ".tmp"))) ++leftover_temporaries;
        }
    }
};

TEST(SaveKills, EverySaveThatReturnedSurvivesTheKill) {
    ASSERT_TRUE(fs::exists(tool_path())) << "build tools/save_torture first: " << tool_path();
    // Eight folders killed side by side: a start takes up to a second under sanitizers.
    constexpr int CHAINS = 8;
    std::vector<Chain> chains(CHAINS);
    std::vector<std::thread> threads;
    for (int c = 0; c < CHAINS; ++c) {
        chains[c].folder = fresh_folder("kills" + std::to_string(c));
        chains[c].seed = 20261231 + std::uint64_t(c);
        chains[c].kills = kill_count / CHAINS + (c < kill_count % CHAINS ? 1 : 0);
        threads.emplace_back([&chain = chains[c]] { chain.run(); });
    }
    for (auto& t : threads) t.join();
    int saves = 0, ahead = 0, leftover_temporaries = 0;
    for (const auto& chain : chains) {
        EXPECT_EQ(chain.fault, "");
        saves += chain.saves;
        ahead += chain.ahead;
        leftover_temporaries += chain.leftover_temporaries;
    }
    const fs::path folder = chains[0].folder;
    ASSERT_TRUE(chains[0].fault.empty());

    // A last, unkilled start over whatever the kills left, with a torn temporary file beside
    // the save: the start ignores it and the first write replaces it (gone after the rename).
    const fs::path temporary = folder / (std::string(orvane::SAVE_FILE_NAME) + ".tmp");
    if (!fs::exists(temporary)) {
        ASSERT_TRUE(engine::write_file_atomic(temporary.string(), "{\"version\":7,\"run_st"));
    }
    const ToolRun last = run_tool(folder, 7, std::chrono::microseconds(-1), 3);
    ASSERT_EQ(last.error, "");
    EXPECT_FALSE(last.ready_backup);
    EXPECT_EQ(last.saves, 3);
    EXPECT_FALSE(fs::exists(temporary));
    const SaveFile file = read_save(folder);
    EXPECT_EQ(file.stamp, last.last.stamp);

    // The final file through the root screen in this process too, from a copy.
    const fs::path check = fresh_folder("kills_check");
    fs::copy_file(folder / std::string(orvane::SAVE_FILE_NAME), check / std::string(orvane::SAVE_FILE_NAME));
    {
        engine::FakeClock clock{double(file.stamp + 1), 0};
        engine::RecordingHostBridge host;
        engine::Audio audio{std::make_unique<engine::RecordingAudioBackend>()};
        engine::Harness harness;
        ASSERT_TRUE(harness.ok()) << harness.error();
        orvane::MainOptions options;
        options.clock = &clock;
        options.data_dir = check.string();
        options.host = &host;
        options.audio = &audio;
        auto* m = harness.add(std::make_unique<orvane::Main>(std::move(options)));
        EXPECT_TRUE(m->had_existing_save);
        EXPECT_FALSE(m->save_backup_pending());
        if (file.spins >= 0) {
            EXPECT_EQ(m->model->spin_count, file.spins);
        }
    }
    EXPECT_FALSE(has_backup(check));
    std::printf("[ kills ] %d kills, %d saves reported, %d ended after a save that had not returned, %d left a temporary file\n",
                kill_count, saves, ahead, leftover_temporaries);
    std::error_code ec;
    for (const auto& chain : chains) fs::remove_all(chain.folder, ec);
    fs::remove_all(check, ec);
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* env = std::getenv("ORVANE_SAVE_KILLS"); env && std::atoi(env) > 0) kill_count = std::atoi(env);
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--kills" && i + 1 < argc) {
            kill_count = std::max(1, std::atoi(argv[++i]));
            continue;
        }
        rest.push_back(argv[i]);
    }
    int count = int(rest.size());
    rest.push_back(nullptr);
    ::testing::InitGoogleTest(&count, rest.data());
    return RUN_ALL_TESTS();
}
