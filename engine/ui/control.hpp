// A control: a node with a rectangle, laid out by anchors and offsets or by its container.
//
// Rectangle. Each edge is an anchor (a fraction of the parent's size: the parent control's, or
// the view's for a control with no control above it) plus an offset in pixels. set_position and
// set_size move the offsets; presets set anchors and offsets together. A control is never
// smaller than its minimum size: the larger of its custom minimum size and what its content
// needs. When the minimum grows past the rectangle, the rectangle grows towards its grow
// direction (the end by default).
//
// Layout is lazy: a change marks the control and the tree lays out dirty subtrees once per
// frame before drawing (SceneTree::update_layout). Containers place their children by
// their minimum sizes and size flags; other controls place theirs by anchors.
//
// Input: the mouse filter (Stop by default) decides how the control takes the pointer; focus is
// taken on click unless the focus mode is None. Buttons are never activated by keys, so Space
// and Enter always reach the game's input actions.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/node.hpp"
#include "engine/ui/style_box.hpp"
#include "engine/ui/theme.hpp"

namespace engine {

class FontCache;
class Resources;
class TextureCache;

// Size flags, per axis: how a control uses the space its container gives it.
inline constexpr int SIZE_SHRINK_BEGIN = 0;  // its minimum size, at the start
inline constexpr int SIZE_FILL = 1;          // the whole space
inline constexpr int SIZE_EXPAND = 2;        // takes a share of the free space (by stretch ratio)
inline constexpr int SIZE_EXPAND_FILL = SIZE_FILL | SIZE_EXPAND;
inline constexpr int SIZE_SHRINK_CENTER = 4; // its minimum size, centred
inline constexpr int SIZE_SHRINK_END = 8;    // its minimum size, at the end

enum class LayoutPreset {
    TopLeft, TopRight, BottomLeft, BottomRight,
    CenterLeft, CenterTop, CenterRight, CenterBottom, Center,
    LeftWide, TopWide, RightWide, BottomWide, VCenterWide, HCenterWide,
    FullRect,
};
enum class GrowDirection { Begin, End, Both };
enum class FocusMode { None, Click, All };
enum class CursorShape { Arrow, PointingHand };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class Control : public Node {
public:
    explicit Control(std::string name = {});
    ~Control() override;
    const char* type_name() const override { return "Control"; }
    // The theme type this control's items are looked up under, and the one it falls back to.
    virtual const char* theme_type() const { return type_name(); }
    virtual const char* theme_fallback_type() const { return nullptr; }

    // --- Rectangle ------------------------------------------------------------------------
    Vec2 size() const { return size_; }
    Rect2 rect() const { return Rect2(position(), size_); }
    // The bounding box of the control in the view's logical pixels.
    Rect2 global_rect() const;
    void set_position(Vec2 position) override;
    void set_size(Vec2 size);
    void set_rect(const Rect2& rect);
    // Sets the rectangle as a container does (grown to the minimum size), keeping the offsets
    // in step with it.
    void set_rect_managed(const Rect2& rect);
    float anchor(Side side) const { return anchors_[side]; }
    // Moves one anchor, keeping that edge where it is (its offset changes).
    void set_anchor(Side side, float anchor);
    float offset(Side side) const { return offsets_[side]; }
    void set_offset(Side side, float offset);
    void set_offsets(float left, float top, float right, float bottom);
    // Sets the anchors only; the offsets keep their values.
    void set_anchors_preset(LayoutPreset preset);
    // Sets anchors and offsets so that the control sits at the preset with its current size
    // (or the whole parent, less `margin`, for the wide presets).
    void set_anchors_and_offsets_preset(LayoutPreset preset, float margin = 0);
    void set_grow_direction(GrowDirection horizontal, GrowDirection vertical);

    // --- Minimum size ---------------------------------------------------------------------
    Vec2 custom_minimum_size() const { return custom_min_; }
    void set_custom_minimum_size(Vec2 size);
    // The larger of the custom minimum size and the content's, per axis.
    Vec2 minimum_size() const;
    // Call when what content_minimum_size returns has changed.
    void update_minimum_size();

    // --- Size flags -----------------------------------------------------------------------
    int h_size_flags() const { return h_flags_; }
    int v_size_flags() const { return v_flags_; }
    void set_h_size_flags(int flags);
    void set_v_size_flags(int flags);
    float stretch_ratio() const { return stretch_ratio_; }
    void set_stretch_ratio(float ratio);

    // --- Input, focus, tooltips -----------------------------------------------------------
    MouseFilter mouse_filter() const { return mouse_filter_; }
    void set_mouse_filter(MouseFilter filter) { mouse_filter_ = filter; }
    FocusMode focus_mode() const { return focus_mode_; }
    void set_focus_mode(FocusMode mode);
    void grab_focus();
    void release_focus();
    bool has_focus() const;
    bool is_hovered() const { return hovered_; }
    const std::string& tooltip_text() const { return tooltip_; }
    void set_tooltip_text(std::string text) { tooltip_ = std::move(text); }
    // The pointer's look over this control; the platform shows it.
    CursorShape cursor_shape() const { return cursor_; }
    void set_cursor_shape(CursorShape shape) { cursor_ = shape; }
    bool clip_contents() const { return clip_contents_; }
    void set_clip_contents(bool clip);

    // --- Theme ----------------------------------------------------------------------------
    void set_theme(ThemeRef theme);
    const ThemeRef& theme() const { return theme_; }
    void add_color_override(std::string name, Color color);
    void add_constant_override(std::string name, int value);
    void add_font_size_override(std::string name, int size);
    void add_style_override(std::string name, StyleRef style);
    void add_icon_override(std::string name, TextureRegion icon);
    void remove_color_override(std::string_view name);
    void remove_constant_override(std::string_view name);
    void remove_font_size_override(std::string_view name);
    void remove_style_override(std::string_view name);
    void remove_icon_override(std::string_view name);
    // Lookups through overrides, themes up the tree and the built-in theme.
    const Color* find_theme_color(std::string_view name) const;
    const int* find_theme_constant(std::string_view name) const;
    const int* find_theme_font_size(std::string_view name) const;
    StyleBox* find_theme_style(std::string_view name) const;
    const TextureRegion* find_theme_icon(std::string_view name) const;
    Color theme_color(std::string_view name, Color fallback = Color::white()) const;
    int theme_constant(std::string_view name, int fallback = 0) const;
    int theme_font_size(std::string_view name = "font_size", int fallback = 16) const;
    // The override's own StyleRef (to copy or change in place), or null when none is set.
    StyleRef style_override(std::string_view name) const;

    // --- Signals --------------------------------------------------------------------------
    Signal<> resized;
    Signal<> minimum_size_changed;
    Signal<> mouse_entered;
    Signal<> mouse_exited;
    Signal<> focused;
    Signal<> unfocused;
    // Every pointer event the control receives (press, drag, release, wheel), with `local` in
    // its coordinates; a handler may set `handled`. Pages use it on cards they build without
    // subclassing.
    Signal<InputEvent&> gui_event;

    void gui_input(InputEvent& event) override { gui_event.emit(event); }

    // --- Layout ---------------------------------------------------------------------------
    // Lays out this control's subtree now if anything in it is pending.
    void layout_now();
    Resources* resources() const;
    FontCache* fonts() const;

protected:
    // What the control's own content needs (text, icon, style margins); containers add their
    // children's needs.
    virtual Vec2 content_minimum_size() const { return {}; }
    // Places the child controls. The default places them by their anchors and offsets.
    virtual void layout_children();
    // Called when a child's minimum size changed. The default re-places the children.
    virtual void child_minimum_size_changed(Control& child);
    // Called when a child control was shown or hidden.
    virtual void child_visibility_changed(Control& child);
    virtual void size_changed() {}
    // The theme (or an override) of this control or an ancestor changed.
    virtual void theme_changed() {}
    // Marks the children as needing placement; the tree runs layout_children before drawing.
    void queue_layout();
    Control* parent_control() const;
    Vec2 parent_size() const;
    // Re-places this control from its anchors and offsets within the parent's rectangle.
    void place_from_anchors();

    // Node hooks.
    MouseFilter pick_filter() const override { return mouse_filter_; }
    bool has_local_point(Vec2 local) const override;
    bool clips_children() const override { return clip_contents_; }
    Rect2 clip_rect() const override { return Rect2({0, 0}, size_); }
    void pointer_entered() override;
    void pointer_exited() override;
    bool takes_focus_on_click() const override { return focus_mode_ != FocusMode::None; }
    void focus_entered() override;
    void focus_exited() override;
    void entered_tree() override;
    void visibility_notification(bool own) override;
    void child_added(Node* child) override;
    void child_removed(Node* child) override;
    void children_reordered() override;
    void pre_draw_update() override;

private:
    void apply_rect(Vec2 position, Vec2 size);
    void run_layout();
    void propagate_theme_changed();
    void overrides_changed();
    template <typename V>
    const V* lookup(const std::map<std::string, V, std::less<>>& overrides, std::string_view name,
                    const V* (Theme::*get)(std::string_view, std::string_view) const) const;

    Vec2 size_;
    float anchors_[4] = {0, 0, 0, 0};
    float offsets_[4] = {0, 0, 0, 0};
    GrowDirection grow_h_ = GrowDirection::End;
    GrowDirection grow_v_ = GrowDirection::End;
    Vec2 custom_min_;
    mutable Vec2 min_cache_;
    mutable bool min_valid_ = false;
    int h_flags_ = SIZE_FILL;
    int v_flags_ = SIZE_FILL;
    float stretch_ratio_ = 1;
    MouseFilter mouse_filter_ = MouseFilter::Stop;
    FocusMode focus_mode_ = FocusMode::None;
    CursorShape cursor_ = CursorShape::Arrow;
    std::string tooltip_;
    bool clip_contents_ = false;
    bool hovered_ = false;
    bool layout_dirty_ = false;

    ThemeRef theme_;
    Connection theme_connection_;
    std::map<std::string, Color, std::less<>> color_overrides_;
    std::map<std::string, int, std::less<>> constant_overrides_;
    std::map<std::string, int, std::less<>> font_size_overrides_;
    std::map<std::string, StyleRef, std::less<>> style_overrides_;
    std::map<std::string, Connection, std::less<>> style_connections_;
    std::map<std::string, TextureRegion, std::less<>> icon_overrides_;
};

}  // namespace engine
