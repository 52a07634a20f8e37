// Images in rectangles.
#include "engine/ui/texture_rect.hpp"

#include <algorithm>

#include "engine/scene/draw_context.hpp"

namespace engine {

TextureRect::TextureRect(TextureRegion texture, std::string name)
    : Control(std::move(name)), texture_(std::move(texture)) {}

void TextureRect::set_texture(TextureRegion texture) {
    texture_ = std::move(texture);
    // The minimum size depends on the texture only while this flag is set, so otherwise a redraw
    // is enough.
    if (min_from_texture_) update_minimum_size();
    queue_redraw();
}

void TextureRect::set_min_size_from_texture(bool on) {
    min_from_texture_ = on;
    update_minimum_size();
}

Vec2 TextureRect::content_minimum_size() const {
    return (min_from_texture_ && texture_) ? texture_.size() : Vec2{};
}

void TextureRect::image_placement(Rect2& dest, Rect2& source) const {
    source = texture_.source_rect();
    const Vec2 box = size();
    const Vec2 image = source.size;
    dest = Rect2({0, 0}, box);
    // An image without area leaves `dest` as the whole box; returning here also keeps the aspect
    // cases from dividing by zero.
    if (image.x <= 0 || image.y <= 0) return;
    switch (stretch_) {
        case StretchMode::Scale:
        case StretchMode::Tile: break;
        case StretchMode::Keep: dest = Rect2({0, 0}, image); break;
        case StretchMode::KeepCentered: dest = Rect2((box - image) * 0.5f, image); break;
        case StretchMode::KeepAspect:
        case StretchMode::KeepAspectCentered: {
            // The smaller ratio makes both sides fit. A 200x100 box with a 100x100 image gives
            // min(2, 1) = 1, so the image stays 100x100 and the centred mode starts it at x = 50.
            const float k = std::min(box.x / image.x, box.y / image.y);
            const Vec2 shown = image * k;
            dest = Rect2(stretch_ == StretchMode::KeepAspectCentered ? (box - shown) * 0.5f : Vec2{}, shown);
            break;
        }
        case StretchMode::KeepAspectCovered: {
            const float k = std::max(box.x / image.x, box.y / image.y);
            // With the same sizes k is max(2, 1) = 2, so 100x50 of the image is seen, starting 25
            // down; `dest` stays the whole box.
            const Vec2 seen = box / k;  // the part of the image that covers the box
            source = Rect2(source.position + (image - seen) * 0.5f, seen);
            break;
        }
    }
}

void TextureRect::draw(DrawContext& ctx) {
    if (!texture_) return;
    Rect2 dest, source;
    image_placement(dest, source);
    if (stretch_ != StretchMode::Tile) {
        ctx.texture_source(*texture_.texture, source, dest, Color::white(), flip_h_, flip_v_);
        return;
    }
    const Vec2 tile = source.size;
    // A tile without area would never advance the loops below.
    if (tile.x <= 0 || tile.y <= 0) return;
    for (float y = 0; y < size().y; y += tile.y) {
        for (float x = 0; x < size().x; x += tile.x) {
            // Source and destination are cut alike, so edge tiles are cropped, not squeezed: a 250
            // wide box with 100 wide tiles ends in a 50 wide piece.
            const Vec2 part{std::min(tile.x, size().x - x), std::min(tile.y, size().y - y)};
            ctx.texture_source(*texture_.texture, Rect2(source.position, part), Rect2({x, y}, part),
                               Color::white(), flip_h_, flip_v_);
        }
    }
}

}  // namespace engine
