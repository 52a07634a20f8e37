// The bundle of drawing resources.
#include "engine/render/resources.hpp"

#include "engine/render/asset_paths.hpp"

namespace engine {

// Wires the texture, font and style caches to one borrowed renderer; asset_root is not moved into
// textures_ because fonts_ still reads it.
Resources::Resources(Renderer& renderer, std::string asset_root, std::string font_file)
    : renderer_(renderer),
      textures_(renderer, asset_root),
      fonts_(font_file.empty() ? resolve_asset_path(asset_root, DEFAULT_FONT_PATH) : font_file, &renderer),
      styles_(&renderer) {}

}  // namespace engine
