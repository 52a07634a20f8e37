#include "scripts/main/page_kit.hpp"

#include "scripts/main/main.hpp"

namespace orvane {

PageKit::PageKit(Main& main, engine::TextureCache& textures) : main_(main), textures_(textures), styles_(textures) {}

}  // namespace orvane
