/*
 * Prepares the water and grass pictures when their controls are constructed, so that drawing only
 * copies finished pixels, and builds the shared header row. Both scenery classes load a picture
 * through the texture cache, compute a new image from its pixels and keep the texture made from it
 * for draw. If the source pixels cannot be had, the constructor stops early and draw then does
 * nothing. The header builder stands apart from them and returns plain pointers to nodes that the
 * page owns.
 */
#include "scripts/main/world_backdrop.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/scene/draw_context.hpp"
#include "engine/ui/style_box.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/style_helpers.hpp"

namespace orvane {

using engine::Rect2;

TiledWater::TiledWater(engine::TextureCache& textures, std::string_view path, std::string name,
                       const std::vector<engine::Color>& tints)
    : engine::Control(std::move(name)) {
    engine::TextureRef tile = textures.load(path);
    const engine::PixelImage* pixels = tile ? tile->pixels() : nullptr;
    // Leaves the strips empty, which makes tint_steps() zero and draw a no-op.
    if (!pixels || pixels->empty()) return;
    const int width = static_cast<int>(Main::VIEW_WIDTH);
    strip_height_ = pixels->height();
    for (std::size_t step = 0; step < tints.size(); ++step) {
        const engine::Color tint = tints[step];
        engine::PixelImage strip(width, strip_height_);
        for (int y = 0; y < strip_height_; ++y) {
            const std::uint32_t* src = pixels->row(y);
            std::uint32_t* out = strip.row(y);
            for (int x = 0; x < width; ++x) {
                // The remainder repeats the tile across the strip: with a tile 48 wide, x = 50
                // reads column 2.
                const engine::Rgba8 c = engine::PixelImage::unpack(src[x % pixels->width()]);
                // Each channel is scaled by the tint, so 200 at 0.5 gives 100. Tint channels must
                // stay within 0 to 1 for the result to fit a byte. Alpha is forced to 255, which
                // makes the strip opaque whatever the tile held.
                out[x] = engine::PixelImage::pack(engine::Rgba8{
                    static_cast<std::uint8_t>(std::lround(c.r * tint.r)),
                    static_cast<std::uint8_t>(std::lround(c.g * tint.g)),
                    static_cast<std::uint8_t>(std::lround(c.b * tint.b)), 255});
            }
        }
        // The member function is called because the name parameter was already moved into the base
        // class.
        strips_.push_back(textures.from_pixels(strip, this->name() + "_" + std::to_string(step)));
    }
}

void TiledWater::set_tint_step(int step) {
    // With no strips the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; the inner max keeps it at 0.
    step = std::clamp(step, 0, std::max(0, tint_steps() - 1));
    // The same step again costs no redraw, so this may be called every frame.
    if (step == step_) return;
    step_ = step;
    queue_redraw();
}

void TiledWater::draw(engine::DrawContext& ctx) {
    if (strips_.empty()) return;
    const engine::Texture& strip = *strips_[static_cast<std::size_t>(step_)];
    const float h = static_cast<float>(strip_height_);
    // Stacks the strip downwards and cuts the last copy to fit: a strip 64 high over 150 pixels
    // gives rows of 64, 64 and 22. The loop ends because an empty picture never gets this far, so
    // the height is above zero.
    for (float y = 0; y < size().y; y += h) {
        const float part = std::min(h, size().y - y);
        ctx.texture_source(strip, Rect2(0, 0, size().x, part), Rect2(0, y, size().x, part));
    }
}

IslandGrass::IslandGrass(engine::TextureCache& textures, std::string_view path, Rect2 region, Rect2 rect,
                         std::string name)
    : engine::Control(std::move(name)) {
    set_rect(rect);
    engine::TextureRef sheet = textures.load(path);
    const engine::PixelImage* pixels = sheet ? sheet->pixels() : nullptr;
    const int w = static_cast<int>(rect.size.x), h = static_cast<int>(rect.size.y);
    if (!pixels || w <= 0 || h <= 0) return;
    engine::PixelImage scaled(w, h);
    for (int y = 0; y < h; ++y) {
        // Nearest sampling in whole numbers: a region 48 high stretched to 96 maps y = 5 to source
        // row 2. Multiplying before dividing keeps the fraction from being lost too early.
        const int sy = static_cast<int>(region.position.y) + y * static_cast<int>(region.size.y) / h;
        for (int x = 0; x < w; ++x) {
            const int sx = static_cast<int>(region.position.x) + x * static_cast<int>(region.size.x) / w;
            // Where the region reaches past the right or bottom of the sheet, the pixel becomes
            // fully transparent.
            scaled.row(y)[x] = (sx < pixels->width() && sy < pixels->height()) ? pixels->row(sy)[sx] : 0u;
        }
    }
    const Rect2 middle = opaque_middle(scaled);
    texture_ = textures.from_pixels(scaled, this->name() + "_island");
    const float right = middle.end().x, bottom = middle.end().y;
    // Top and bottom bands over the full width, left and right bands beside the middle, then the
    // middle itself. They cover the image without overlap, so no half-transparent pixel is blended
    // twice. With an empty middle the bottom band starts at 0 and is the whole image, and the
    // other four are empty.
    parts_ = {Rect2(0, 0, float(w), middle.position.y), Rect2(0, bottom, float(w), float(h) - bottom),
              Rect2(0, middle.position.y, middle.position.x, middle.size.y),
              Rect2(right, middle.position.y, float(w) - right, middle.size.y), middle};
}

void IslandGrass::draw(engine::DrawContext& ctx) {
    if (!texture_) return;
    // Source and target rectangles are the same because the texture already has its final size.
    for (const Rect2& part : parts_)
        if (!part.empty()) ctx.texture_source(*texture_, part, part);
}

Rect2 IslandGrass::opaque_middle(const engine::PixelImage& image) {
    int left = 0, top = 0, right = image.width(), bottom = image.height();
    // The bounds are captured by reference, so each test looks only at the part still inside the
    // other edges. The alpha is the top byte of a pixel.
    auto row_opaque = [&](int y) {
        for (int x = left; x < right; ++x)
            if ((image.row(y)[x] >> 24) != 0xFF) return false;
        return true;
    };
    auto column_opaque = [&](int x) {
        for (int y = top; y < bottom; ++y)
            if ((image.row(y)[x] >> 24) != 0xFF) return false;
        return true;
    };
    bool moved = true;
    // Each pass moves an edge by one pixel at most, and the loop ends after a pass in which all
    // four edges were opaque or once the rectangle has closed.
    while (moved && left < right && top < bottom) {
        moved = false;
        if (!row_opaque(top)) { ++top; moved = true; }
        // The step before may have used up the last row, so the bounds are checked again before
        // another edge is read.
        if (top < bottom && !row_opaque(bottom - 1)) { --bottom; moved = true; }
        if (top < bottom && !column_opaque(left)) { ++left; moved = true; }
        if (top < bottom && left < right && !column_opaque(right - 1)) { --right; moved = true; }
    }
    if (left >= right || top >= bottom) return Rect2(0, 0, 0, 0);
    return Rect2(float(left), float(top), float(right - left), float(bottom - top));
}

// Children are added in the order they appear from left to right; buttons the caller adds later
// come after the coin count.
WorldHeader build_world_header(engine::Control& page, StyleHelpers& styles, engine::TextureCache& textures,
                               const WorldHeaderLayout& layout, std::int64_t coins) {
    static const engine::Color CREAM = engine::Color::hex("#fff1c8");
    WorldHeader header;
    header.panel = page.add_child(std::make_unique<engine::PanelContainer>(layout.prefix + "Header"));
    header.panel->set_panel_style(styles._pixel_panel_style(engine::Color::hex("#d9c89a")));
    // 688 wide at x = 16 leaves the same 16 pixels free at the right of the 720 view.
    header.panel->set_rect(Rect2(16, 12, 688, 84));
    header.row = header.panel->add_child(std::make_unique<engine::HBox>(layout.prefix + "HeaderRow"));
    header.row->set_separation(layout.separation);

    header.back = header.row->add_child(std::make_unique<engine::Button>(layout.back_text, layout.prefix + "BackButton"));
    styles._style_button(*header.back, engine::Color::white(), engine::Color::white(), 16);
    header.back->set_custom_minimum_size({layout.back_width, 56});
    auto title = StyleHelpers::_label(layout.title, 22, CREAM);
    title->set_name(layout.prefix + "Title");
    title->set_h_align(engine::HAlign::Center);
    title->set_v_align(engine::VAlign::Center);
    // The title takes all spare width, which pushes the coins to the right end.
    title->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    ignore_mouse(header.row->add_child(std::move(title)));
    auto* coin = header.row->add_child(std::make_unique<engine::TextureRect>(
        engine::TextureRegion(textures.load(Main::COIN_ICON_PATH)), layout.prefix + "CoinIcon"));
    coin->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    coin->set_texture_filter(engine::TextureFilter::Nearest);
    coin->set_custom_minimum_size({layout.coin_icon_side, layout.coin_icon_side});
    coin->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    ignore_mouse(coin);
    auto label = StyleHelpers::_label(std::to_string(coins), 18, CREAM);
    label->set_name(layout.prefix + "CoinLabel");
    label->set_v_align(engine::VAlign::Center);
    label->set_custom_minimum_size({layout.coin_label_width, 0});
    // Returned so that the caller can change the count later without searching for the label.
    header.coins = ignore_mouse(header.row->add_child(std::move(label)));
    return header;
}

}  // namespace orvane
