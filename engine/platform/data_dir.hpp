// The per-user folder the save file lives in: ORVANE_DATA_DIR when set (tests and captures
// give each run a fresh one), else SDL's preference folder for the organisation and the game
// (on Linux ~/.local/share/ORG/APP). The folder is created when missing.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/run_pins.hpp"

namespace engine {

inline constexpr std::string_view DATA_ORGANISATION = "Orvane";
inline constexpr std::string_view DATA_APPLICATION = "OrvaneMini";

class DataDir {
public:
    static DataDir locate(const EnvLookup& env = system_env, std::string_view organisation = DATA_ORGANISATION,
                          std::string_view application = DATA_APPLICATION);

    // The folder, without a trailing separator; empty when no folder could be named at all.
    const std::string& path() const { return path_; }
    // False when the folder does not exist and could not be made: saving will fail quietly.
    bool ok() const { return ok_; }
    // A file inside the folder; empty when the folder has no path.
    std::string file(std::string_view name) const;

private:
    std::string path_;
    bool ok_ = false;
};

}  // namespace engine
