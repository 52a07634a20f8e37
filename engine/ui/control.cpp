// Controls: anchored rectangles, minimum sizes, lazy layout, theme lookups, hover and focus.
#include "engine/ui/control.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/resources.hpp"
#include "engine/scene/scene_tree.hpp"

namespace engine {

namespace {

// Turns anchors and offsets into rectangles, and keeps minimum sizes, layout, focus and theme
// items in step with them. Setters for position, size and anchors rewrite the stored values and go
// through place_from_anchors, which grows the result to the minimum and hands it to apply_rect;
// containers use set_rect_managed instead. A changed minimum clears min_valid_ and is reported to
// the parent control, which by default queues a layout that pre_draw_update runs later, parents
// before children. Theme lookups try the control's overrides, then the themes up the tree, then
// the built-in one.
struct PresetAnchors {
    float left, top, right, bottom;
};

// Equal anchors pin an axis to a point, while 0 and 1 span the parent: LeftWide is a point at x 0
// and spans the whole of y.
PresetAnchors preset_anchors(LayoutPreset preset) {
    switch (preset) {
        case LayoutPreset::TopLeft: return {0, 0, 0, 0};
        case LayoutPreset::TopRight: return {1, 0, 1, 0};
        case LayoutPreset::BottomLeft: return {0, 1, 0, 1};
        case LayoutPreset::BottomRight: return {1, 1, 1, 1};
        case LayoutPreset::CenterLeft: return {0, 0.5f, 0, 0.5f};
        case LayoutPreset::CenterTop: return {0.5f, 0, 0.5f, 0};
        case LayoutPreset::CenterRight: return {1, 0.5f, 1, 0.5f};
        case LayoutPreset::CenterBottom: return {0.5f, 1, 0.5f, 1};
        case LayoutPreset::Center: return {0.5f, 0.5f, 0.5f, 0.5f};
        case LayoutPreset::LeftWide: return {0, 0, 0, 1};
        case LayoutPreset::TopWide: return {0, 0, 1, 0};
        case LayoutPreset::RightWide: return {1, 0, 1, 1};
        case LayoutPreset::BottomWide: return {0, 1, 1, 1};
        case LayoutPreset::VCenterWide: return {0.5f, 0, 0.5f, 1};
        case LayoutPreset::HCenterWide: return {0, 0.5f, 1, 0.5f};
        case LayoutPreset::FullRect: return {0, 0, 1, 1};
    }
    return {0, 0, 0, 0};
}

// The offsets of one axis for a preset: a point anchor keeps the size, a wide one the margin.
void preset_offsets(float anchor_begin, float anchor_end, float size, float margin, float& begin, float& end) {
    if (anchor_begin != anchor_end) {
        begin = margin;
        end = -margin;
    } else if (anchor_begin == 0.0f) {
        begin = margin;
        end = margin + size;
    } else if (anchor_begin == 1.0f) {
        // A size of 100 with a margin of 8 gives -108 and -8, so in a parent 800 wide the edges
        // are 692 and 792.
        begin = -margin - size;
        end = -margin;
    } else {
        // The margin plays no part at a middle anchor: a size of 100 gives -50 and 50.
        begin = -size * 0.5f;
        end = size * 0.5f;
    }
}

// One axis of the anchored rectangle, grown to the minimum in the grow direction.
void grow_to_minimum(float& begin, float& end, float minimum, GrowDirection grow) {
    // An end that lies before its begin is caught here too, since its negative extent is below any
    // minimum of zero or more.
    if (end - begin >= minimum) return;
    switch (grow) {
        case GrowDirection::End: end = begin + minimum; break;
        case GrowDirection::Begin: begin = end - minimum; break;
        case GrowDirection::Both: {
            const float center = (begin + end) * 0.5f;
            // Edges 10 and 30 with a minimum of 40 have their centre at 20 and become 0 and 40.
            begin = center - minimum * 0.5f;
            end = begin + minimum;
            break;
        }
    }
}

}  // namespace

Control::Control(std::string name) : Node(std::move(name)) {}

Control::~Control() = default;

// Looks at the direct parent only: a plain node in between gives null, and the control is then
// laid out against the view.
Control* Control::parent_control() const { return dynamic_cast<Control*>(parent()); }

Vec2 Control::parent_size() const {
    if (const Control* p = parent_control()) return p->size_;
    return tree() ? tree()->view_size() : VIEW_SIZE;
}

Resources* Control::resources() const { return tree() ? tree()->resources() : nullptr; }

// Null outside a tree or when the tree has no resources, so callers must test the result.
FontCache* Control::fonts() const {
    Resources* r = resources();
    return r ? &r->fonts() : nullptr;
}

// --- Rectangle -----------------------------------------------------------------------------

Rect2 Control::global_rect() const { return global_transform().xform_rect(Rect2({0, 0}, size_)); }

void Control::apply_rect(Vec2 position, Vec2 size) {
    set_position_raw(position);
    // A pure move ends here. Child anchors are fractions of the size and child positions are
    // relative to this control, so the children need no new layout.
    if (size == size_) return;
    // Stored before the hook and the signal below, so that their handlers read the new size.
    size_ = size;
    if (child_count() > 0) queue_layout();
    size_changed();
    resized.emit();
    queue_redraw();
}

// In a parent 800 wide, anchors 0 and 1 with offsets 10 and -10 give edges at 10 and 790.
void Control::place_from_anchors() {
    const Vec2 p = parent_size();
    float left = anchors_[SIDE_LEFT] * p.x + offsets_[SIDE_LEFT];
    float right = anchors_[SIDE_RIGHT] * p.x + offsets_[SIDE_RIGHT];
    float top = anchors_[SIDE_TOP] * p.y + offsets_[SIDE_TOP];
    float bottom = anchors_[SIDE_BOTTOM] * p.y + offsets_[SIDE_BOTTOM];
    // Growth changes only these local edges. The offsets keep the rectangle that was asked for, so
    // it comes back once the minimum shrinks.
    const Vec2 minimum = minimum_size();
    grow_to_minimum(left, right, minimum.x, grow_h_);
    grow_to_minimum(top, bottom, minimum.y, grow_v_);
    apply_rect({left, top}, {right - left, bottom - top});
}

// Solves both offsets of each axis for the new position and leaves the anchors alone. With a right
// anchor of 1 in a parent 800 wide, moving a control of width 100 to x 50 gives a right offset of
// 50 + 100 - 800 = -650.
void Control::set_position(Vec2 position) {
    const Vec2 p = parent_size();
    offsets_[SIDE_LEFT] = position.x - anchors_[SIDE_LEFT] * p.x;
    offsets_[SIDE_RIGHT] = position.x + size_.x - anchors_[SIDE_RIGHT] * p.x;
    offsets_[SIDE_TOP] = position.y - anchors_[SIDE_TOP] * p.y;
    offsets_[SIDE_BOTTOM] = position.y + size_.y - anchors_[SIDE_BOTTOM] * p.y;
    place_from_anchors();
}

// Only the right and bottom offsets change; a size below the minimum is grown again by
// place_from_anchors.
void Control::set_size(Vec2 size) {
    const Vec2 p = parent_size();
    offsets_[SIDE_RIGHT] = position().x + size.x - anchors_[SIDE_RIGHT] * p.x;
    offsets_[SIDE_BOTTOM] = position().y + size.y - anchors_[SIDE_BOTTOM] * p.y;
    place_from_anchors();
}

void Control::set_rect(const Rect2& rect) {
    const Vec2 p = parent_size();
    offsets_[SIDE_LEFT] = rect.position.x - anchors_[SIDE_LEFT] * p.x;
    offsets_[SIDE_TOP] = rect.position.y - anchors_[SIDE_TOP] * p.y;
    offsets_[SIDE_RIGHT] = rect.end().x - anchors_[SIDE_RIGHT] * p.x;
    offsets_[SIDE_BOTTOM] = rect.end().y - anchors_[SIDE_BOTTOM] * p.y;
    place_from_anchors();
}

void Control::set_rect_managed(const Rect2& rect) {
    // Space beyond the given rectangle is added at the end on both axes, because the grow
    // direction is not consulted on this path.
    const Vec2 size = Vec2::max(rect.size, minimum_size());
    const Vec2 p = parent_size();
    offsets_[SIDE_LEFT] = rect.position.x - anchors_[SIDE_LEFT] * p.x;
    offsets_[SIDE_TOP] = rect.position.y - anchors_[SIDE_TOP] * p.y;
    offsets_[SIDE_RIGHT] = rect.position.x + size.x - anchors_[SIDE_RIGHT] * p.x;
    offsets_[SIDE_BOTTOM] = rect.position.y + size.y - anchors_[SIDE_BOTTOM] * p.y;
    // Applied directly, since the minimum has already been met; the offsets above make a later
    // place_from_anchors give the same rectangle for the same parent size.
    apply_rect(rect.position, size);
}

void Control::set_anchor(Side side, float anchor) {
    const Vec2 p = parent_size();
    const float extent = (side == SIDE_LEFT || side == SIDE_RIGHT) ? p.x : p.y;
    const float edge = anchors_[side] * extent + offsets_[side];
    anchors_[side] = anchor;
    // In a parent 800 wide, a left edge at 100 with anchor 0 has offset 100; moving the anchor to
    // 0.5 makes the offset -300, and 400 - 300 is still 100.
    offsets_[side] = edge - anchor * extent;
    place_from_anchors();
}

void Control::set_offset(Side side, float offset) {
    offsets_[side] = offset;
    place_from_anchors();
}

void Control::set_offsets(float left, float top, float right, float bottom) {
    offsets_[SIDE_LEFT] = left;
    offsets_[SIDE_TOP] = top;
    offsets_[SIDE_RIGHT] = right;
    offsets_[SIDE_BOTTOM] = bottom;
    place_from_anchors();
}

// As the offsets stay, the edges move: with a left offset of 10 in a parent 800 wide, going from
// TopLeft to TopRight takes the left edge from 10 to 810.
void Control::set_anchors_preset(LayoutPreset preset) {
    const PresetAnchors a = preset_anchors(preset);
    anchors_[SIDE_LEFT] = a.left;
    anchors_[SIDE_TOP] = a.top;
    anchors_[SIDE_RIGHT] = a.right;
    anchors_[SIDE_BOTTOM] = a.bottom;
    place_from_anchors();
}

void Control::set_anchors_and_offsets_preset(LayoutPreset preset, float margin) {
    const PresetAnchors a = preset_anchors(preset);
    // A control that has not been sized yet is aligned by its minimum. With a size of zero it
    // would be centred as a point and then grow to one side.
    const Vec2 size = Vec2::max(size_, minimum_size());
    anchors_[SIDE_LEFT] = a.left;
    anchors_[SIDE_TOP] = a.top;
    anchors_[SIDE_RIGHT] = a.right;
    anchors_[SIDE_BOTTOM] = a.bottom;
    preset_offsets(a.left, a.right, size.x, margin, offsets_[SIDE_LEFT], offsets_[SIDE_RIGHT]);
    preset_offsets(a.top, a.bottom, size.y, margin, offsets_[SIDE_TOP], offsets_[SIDE_BOTTOM]);
    place_from_anchors();
}

void Control::set_grow_direction(GrowDirection horizontal, GrowDirection vertical) {
    grow_h_ = horizontal;
    grow_v_ = vertical;
    place_from_anchors();
}

bool Control::has_local_point(Vec2 local) const { return Rect2({0, 0}, size_).has_point(local); }

// --- Minimum size and layout ---------------------------------------------------------------

void Control::set_custom_minimum_size(Vec2 size) {
    if (custom_min_ == size) return;
    custom_min_ = size;
    update_minimum_size();
}

// Measures on the first call after min_valid_ was cleared and answers from the cache until then;
// the cache members are mutable so that this const method can fill them. A change in what the
// content needs goes unseen until the flag is cleared.
Vec2 Control::minimum_size() const {
    if (!min_valid_) {
        min_cache_ = Vec2::max(custom_min_, content_minimum_size());
        min_valid_ = true;
    }
    return min_cache_;
}

void Control::update_minimum_size() {
    // Cleared before the signal and the parent's hook, so that a handler asking for the minimum
    // gets a fresh one.
    min_valid_ = false;
    minimum_size_changed.emit();
    if (Control* p = parent_control()) {
        // Under a control, placement is left to that parent. Under any other node the control
        // places itself, and with no parent nothing is placed until entered_tree.
        p->child_minimum_size_changed(*this);
    } else if (parent()) {
        place_from_anchors();
    }
}

// Re-places the children but leaves this control's own minimum alone, so the change climbs no
// further; Container overrides this to pass it on.
void Control::child_minimum_size_changed(Control&) { queue_layout(); }

// Children placed by anchors do not depend on their siblings, so showing or hiding one moves
// nothing.
void Control::child_visibility_changed(Control&) {}

void Control::queue_layout() {
    layout_dirty_ = true;
    request_pre_draw();
}

void Control::pre_draw_update() {
    if (layout_dirty_) run_layout();
}

void Control::run_layout() {
    // Cleared first, so that a queue_layout made during the placement marks the control again
    // instead of being lost.
    layout_dirty_ = false;
    layout_children();
    for (const auto& c : children()) {
        Control* child = dynamic_cast<Control*>(c.get());
        // Placing a child may have resized it, and apply_rect then marks it if it has children of
        // its own. Going down now lays it out in the same pass, after its parent's size is known.
        if (child && child->layout_dirty_) child->run_layout();
    }
}

void Control::layout_now() {
    if (layout_dirty_) {
        run_layout();
        return;
    }
    // This control has nothing pending, but a control further down may, so the search goes on
    // through the child controls.
    for (const auto& c : children())
        if (Control* child = dynamic_cast<Control*>(c.get())) child->layout_now();
}

// Hidden children are placed too, so they are already in position when shown.
void Control::layout_children() {
    for (const auto& c : children())
        if (Control* child = dynamic_cast<Control*>(c.get())) child->place_from_anchors();
}

void Control::set_h_size_flags(int flags) {
    if (h_flags_ == flags) return;
    h_flags_ = flags;
    // Flags do not alter this control's minimum, so its cache stays valid and no signal is sent;
    // the parent's hook is used because it queues a new placement.
    if (Control* p = parent_control()) p->child_minimum_size_changed(*this);
}

void Control::set_v_size_flags(int flags) {
    if (v_flags_ == flags) return;
    v_flags_ = flags;
    if (Control* p = parent_control()) p->child_minimum_size_changed(*this);
}

void Control::set_stretch_ratio(float ratio) {
    if (stretch_ratio_ == ratio) return;
    // Negative ratios become 0. In Container::distribute such an entry keeps just its minimum,
    // unless the ratios in the pool add up to 0 and the split is even.
    stretch_ratio_ = std::max(0.0f, ratio);
    if (Control* p = parent_control()) p->child_minimum_size_changed(*this);
}

void Control::set_clip_contents(bool clip) {
    clip_contents_ = clip;
    queue_redraw();
}

// --- Tree, visibility and children ---------------------------------------------------------

void Control::entered_tree() {
    // New ancestors may bring other themes and a font: everything measured is stale.
    min_valid_ = false;
    theme_changed();
    queue_redraw();
    if (child_count() > 0) queue_layout();
    update_minimum_size();
    // A control with no parent at all matches neither branch of update_minimum_size, so it gets
    // its place against the view here.
    if (!parent_control()) place_from_anchors();
}

void Control::visibility_notification(bool own) {
    if (own)
        if (Control* p = parent_control()) p->child_visibility_changed(*this);
    // A control that can no longer be seen must not keep the hover state or the focus. The flag is
    // cleared before the signal, so handlers already see it as not hovered.
    if (!is_visible_in_tree()) {
        if (hovered_) {
            hovered_ = false;
            mouse_exited.emit();
        }
        release_focus();
    }
}

void Control::child_added(Node* child) {
    // Gives the new child a rectangle at once instead of at the next layout; Container overrides
    // this and queues a layout.
    if (Control* c = dynamic_cast<Control*>(child)) c->place_from_anchors();
}

void Control::child_removed(Node*) {}

void Control::children_reordered() { queue_redraw(); }

// --- Input and focus -----------------------------------------------------------------------

void Control::pointer_entered() {
    hovered_ = true;
    mouse_entered.emit();
    queue_redraw();
}

void Control::pointer_exited() {
    hovered_ = false;
    mouse_exited.emit();
    queue_redraw();
}

void Control::set_focus_mode(FocusMode mode) {
    focus_mode_ = mode;
    // A control in mode None cannot take the focus, so it may not go on holding it either.
    if (mode == FocusMode::None) release_focus();
}

// Does nothing outside a tree, in mode None or while hidden, and gives the caller no sign of it;
// has_focus tells afterwards.
void Control::grab_focus() {
    if (tree() && focus_mode_ != FocusMode::None && is_visible_in_tree()) tree()->set_focus_owner(this);
}

void Control::release_focus() {
    // has_focus is true only inside a tree, so tree() needs no test of its own here.
    if (has_focus()) tree()->set_focus_owner(nullptr);
}

bool Control::has_focus() const { return tree() && tree()->focus_owner() == this; }

void Control::focus_entered() {
    queue_redraw();
    focused.emit();
}

void Control::focus_exited() {
    queue_redraw();
    unfocused.emit();
}

// --- Theme ---------------------------------------------------------------------------------

void Control::set_theme(ThemeRef theme) {
    // Without this, changes to the previous theme would go on refreshing this control. A null
    // theme is allowed and leaves lookups to the ancestors and the built-in theme.
    theme_connection_.disconnect();
    theme_ = std::move(theme);
    if (theme_) theme_connection_ = theme_->changed.connect(*this, [this] { propagate_theme_changed(); });
    propagate_theme_changed();
}

void Control::propagate_theme_changed() {
    auto touch = [](Control& c) {
        // Cleared directly rather than through update_minimum_size, so that the controls touched
        // do not each signal and notify a parent; the single call at the end reports upwards for
        // this control.
        c.min_valid_ = false;
        c.theme_changed();
        c.queue_redraw();
        if (c.child_count() > 0) c.queue_layout();
    };
    touch(*this);
    for_each<Control>(touch);
    update_minimum_size();
}

// One walk serves every kind of item: `get` is the Theme getter for the kind, and `overrides` the
// matching map. The result points into that map or a theme, so use it at once and do not keep it
// across changes.
template <typename V>
const V* Control::lookup(const std::map<std::string, V, std::less<>>& overrides, std::string_view name,
                         const V* (Theme::*get)(std::string_view, std::string_view) const) const {
    if (auto found = overrides.find(name); found != overrides.end()) return &found->second;
    const char* type = theme_type();
    const char* fallback_type = theme_fallback_type();
    for (const Node* n = this; n; n = n->parent()) {
        const Control* c = dynamic_cast<const Control*>(n);
        // Plain nodes and controls without a theme are passed over and do not end the walk.
        if (!c || !c->theme_) continue;
        // Both types are tried in one theme before moving up, so a nearer theme's item for the
        // fallback type wins over a farther theme's item for the control's own type.
        if (const V* v = (c->theme_.get()->*get)(type, name)) return v;
        if (fallback_type)
            if (const V* v = (c->theme_.get()->*get)(fallback_type, name)) return v;
    }
    const Theme& base = Theme::fallback();
    if (const V* v = (base.*get)(type, name)) return v;
    if (fallback_type) return (base.*get)(fallback_type, name);
    return nullptr;
}

const Color* Control::find_theme_color(std::string_view name) const {
    return lookup(color_overrides_, name, &Theme::color);
}

const int* Control::find_theme_constant(std::string_view name) const {
    return lookup(constant_overrides_, name, &Theme::constant);
}

const int* Control::find_theme_font_size(std::string_view name) const {
    return lookup(font_size_overrides_, name, &Theme::font_size);
}

StyleBox* Control::find_theme_style(std::string_view name) const {
    const StyleRef* style = lookup(style_overrides_, name, &Theme::style);
    // A null style set as an override still counts as found, so it hides the themes' style of that
    // name and gives null here.
    return style ? style->get() : nullptr;
}

const TextureRegion* Control::find_theme_icon(std::string_view name) const {
    return lookup(icon_overrides_, name, &Theme::icon);
}

// The fallback is used only when the overrides, the themes up the tree and the built-in theme all
// lack the name.
Color Control::theme_color(std::string_view name, Color fallback) const {
    const Color* c = find_theme_color(name);
    return c ? *c : fallback;
}

int Control::theme_constant(std::string_view name, int fallback) const {
    const int* v = find_theme_constant(name);
    return v ? *v : fallback;
}

int Control::theme_font_size(std::string_view name, int fallback) const {
    const int* v = find_theme_font_size(name);
    return v ? *v : fallback;
}

StyleRef Control::style_override(std::string_view name) const {
    auto found = style_overrides_.find(name);
    return found == style_overrides_.end() ? nullptr : found->second;
}

namespace {

// Assigns in place or inserts, so the value type needs no default constructor, as operator[] would
// require.
template <typename Map, typename V>
void put(Map& map, std::string name, V value) {
    auto found = map.find(name);
    if (found != map.end()) {
        found->second = std::move(value);
    } else {
        map.emplace(std::move(name), std::move(value));
    }
}

// Finds with the view itself, so no string is built, and tells the caller whether there was
// anything to remove.
template <typename Map>
bool erase(Map& map, std::string_view name) {
    auto found = map.find(name);
    if (found == map.end()) return false;
    map.erase(found);
    return true;
}

}  // namespace

// No child is touched, unlike in propagate_theme_changed, because lookup reads overrides from the
// asking control alone and children do not inherit them.
void Control::overrides_changed() {
    min_valid_ = false;
    theme_changed();
    queue_redraw();
    update_minimum_size();
}

void Control::add_color_override(std::string name, Color color) {
    put(color_overrides_, std::move(name), color);
    overrides_changed();
}

void Control::add_constant_override(std::string name, int value) {
    put(constant_overrides_, std::move(name), value);
    overrides_changed();
}

void Control::add_font_size_override(std::string name, int size) {
    put(font_size_overrides_, std::move(name), size);
    overrides_changed();
}

void Control::add_style_override(std::string name, StyleRef style) {
    // The old connection has to be erased as well as disconnected, because the emplace below
    // leaves an existing entry as it is.
    if (auto found = style_connections_.find(name); found != style_connections_.end()) {
        found->second.disconnect();
        style_connections_.erase(found);
    }
    if (style) {
        // The style may be changed in place while it is set here, and its margins can count
        // towards the minimum, so each change measures again as well as redrawing.
        Connection connection = style->changed.connect(*this, [this] {
            min_valid_ = false;
            queue_redraw();
            update_minimum_size();
        });
        // The name is copied here because the next step moves it away.
        style_connections_.emplace(name, connection);
    }
    put(style_overrides_, std::move(name), std::move(style));
    overrides_changed();
}

void Control::add_icon_override(std::string name, TextureRegion icon) {
    put(icon_overrides_, std::move(name), std::move(icon));
    overrides_changed();
}

void Control::remove_color_override(std::string_view name) {
    // Removing a name that was never set costs no redraw and no new layout.
    if (erase(color_overrides_, name)) overrides_changed();
}

void Control::remove_constant_override(std::string_view name) {
    if (erase(constant_overrides_, name)) overrides_changed();
}

void Control::remove_font_size_override(std::string_view name) {
    if (erase(font_size_overrides_, name)) overrides_changed();
}

void Control::remove_style_override(std::string_view name) {
    // Handled apart from the style itself, since an override set to null has an entry in
    // style_overrides_ but no connection.
    if (auto found = style_connections_.find(name); found != style_connections_.end()) {
        found->second.disconnect();
        style_connections_.erase(found);
    }
    if (erase(style_overrides_, name)) overrides_changed();
}

void Control::remove_icon_override(std::string_view name) {
    if (erase(icon_overrides_, name)) overrides_changed();
}


}  // namespace engine
