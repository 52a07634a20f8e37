// Locating and creating the data folder.
#include "engine/platform/data_dir.hpp"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string sdl_pref_path(std::string_view organisation, std::string_view application) {
    // SDL may be asked before SDL_Init; it creates the folder itself.
    char* pref = SDL_GetPrefPath(std::string(organisation).c_str(), std::string(application).c_str());
    if (!pref) return {};
    std::string path(pref);
    SDL_free(pref);
    return path;
}

}  // namespace

DataDir DataDir::locate(const EnvLookup& env, std::string_view organisation, std::string_view application) {
    DataDir dir;
    const char* overridden = env ? env("ORVANE_DATA_DIR") : nullptr;
    std::string path = overridden && *overridden ? std::string(overridden) : sdl_pref_path(organisation, application);
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    if (path.empty()) return dir;

    std::error_code error;
    fs::create_directories(path, error);
    dir.ok_ = fs::is_directory(path, error);
    dir.path_ = std::move(path);
    return dir;
}

std::string DataDir::file(std::string_view name) const {
    if (path_.empty()) return {};  // no folder: a save to "" fails quietly instead of landing elsewhere
    return (fs::path(path_) / fs::path(name)).string();
}

}  // namespace engine
