// Locating the asset root.
#include "engine/render/asset_paths.hpp"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

// Chooses the folder that assets are read from and joins asset names to it. A folder named by the
// environment is taken without a look at the disk, while the walk up from the executable accepts
// only one that holds assets/fonts.
std::string find_asset_root() {
    if (const char* env = std::getenv("ORVANE_ASSET_ROOT"); env && *env) return env;
    if (char* base = SDL_GetBasePath()) {
        fs::path folder(base);
        SDL_free(base);
        // "/a/b/" has no file name and its parent is "/a/b". Left as it was, the first step up
        // would remove only the slash and waste a level.
        if (!folder.has_filename()) folder = folder.parent_path();  // drop the trailing '/'
        for (int level = 0; level <= 4 && !folder.empty(); ++level) {
            std::error_code error;
            // With the error_code overload, a folder that cannot be examined counts as no match
            // instead of throwing.
            if (fs::is_directory(folder / "assets" / "fonts", error)) return folder.string();
            const fs::path parent = folder.parent_path();
            // The file system's root is its own parent, so the walk ends there.
            if (parent == folder) break;
            folder = parent;
        }
    }
    return ".";
}

std::string resolve_asset_path(std::string_view root, std::string_view path) {
    const fs::path relative(path);
    if (relative.is_absolute() || root.empty()) return std::string(path);
    return (fs::path(root) / relative).string();
}

}  // namespace engine
