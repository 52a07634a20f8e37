// Drawing over SDL_Renderer in logical pixels. The logical view is 720 × 1280; on a window it is
// letterboxed (scaled to fit, centred, black bars), into an offscreen target it is drawn 1:1.
//
// Every draw takes a transform from the caller's coordinates to logical pixels. Axis-aligned
// draws snap their edges to whole output pixels (so tiles of 45.33 px meet without seams) and
// use SDL's plain copies; rotated or skewed ones become SDL_RenderGeometry quads. A modulate above
// 1 is drawn as a normal draw with the modulate clamped to 1, plus an additive pass of the excess.
//
// On SDL's software renderer a translucent flat fill is blended by the engine itself, straight
// into the output's pixels with SDL's own arithmetic (engine/render/flat_blend.hpp): the same
// bytes as SDL's fill, at a fraction of its cost. Everything else goes through SDL.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/color.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/geometry.hpp"
#include "engine/render/pixel_image.hpp"
#include "engine/render/texture.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

inline constexpr Vec2 VIEW_SIZE{720.0f, 1280.0f};

struct RenderStats {
    int copies = 0;      // texture copies issued to SDL
    int fills = 0;       // filled rectangles
    int geometry = 0;    // SDL_RenderGeometry calls
    int extra_passes = 0;  // additive passes for modulates above 1
    int total() const { return copies + fills + geometry + extra_passes; }
};

class Renderer {
public:
    // Does not own `renderer`. `device_alive` is the cell that reads null once the SDL renderer
    // is destroyed; textures made here watch it.
    Renderer(SDL_Renderer* renderer, std::shared_ptr<void*> device_alive, Vec2 logical_size = VIEW_SIZE);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    std::weak_ptr<void*> device_alive() const { return device_alive_; }
    Vec2 logical_size() const { return logical_size_; }

    // --- Output ---------------------------------------------------------------------------
    // Starts a frame on the window: reads its size, letterboxes the view, clears everything
    // (unless `clear_output` is false: a frame that starts from a restored snapshot).
    void begin_window_frame(Color clear = Color::black(), bool clear_output = true);
    // The window's output size in pixels.
    Vec2 output_size() const;
    // Sets the letterbox of the window's current size, as begin_window_frame does, without
    // touching the output: the window's pixels can then be reasoned about before a frame starts.
    void fit_view_to_output();
    void present();
    // Starts a frame into an offscreen target of the logical size (drawn 1:1).
    bool begin_offscreen_frame(Color clear = Color::black());
    // Executes the queued draws; with `out`, reads the target back into it. Returns to the
    // window as output. False when the read fails.
    bool end_offscreen_frame(PixelImage* out = nullptr);
    // The logical view inside the current output, in output pixels.
    Rect2 viewport() const { return viewport_; }
    // An output pixel position (a mouse or touch position on the window) in logical pixels.
    Vec2 output_to_logical(Vec2 point) const;
    // Runs the queued draws now (SDL batches them).
    void flush();

    // --- Resources ------------------------------------------------------------------------
    // A texture from CPU pixels; `keep_pixels` keeps the buffer for pixel scans.
    TextureRef create_texture(const PixelImage& image, std::string name, bool keep_pixels = false);
    // Wraps an SDL texture made elsewhere (text) with a serial of this renderer.
    TextureRef adopt_texture(SDL_Texture* texture, int width, int height, std::string name);
    // True on SDL's software renderer, where every copy is CPU work: styles are then drawn
    // from textures baked at their size and tint, one plain copy each.
    bool is_software() const { return software_; }
    // Whether translucent flat fills on SDL's software renderer are blended by the engine (on,
    // the default) or by SDL_RenderFillRect (off): the same pixels either way; tests compare.
    void set_direct_translucent_fills(bool on) { direct_fills_ = on; }

    // --- Draws, in logical pixels under `xf` -------------------------------------------------
    // Limits later draws to a logical rectangle (nullopt: the whole view).
    void set_clip(const std::optional<Rect2>& clip);
    void fill_rect(const Rect2& rect, const Transform2D& xf, Color color);
    // `source` in the texture's pixels, `dest` in the caller's coordinates.
    void draw_texture(const Texture& texture, const Rect2& source, const Rect2& dest,
                      const Transform2D& xf, Color modulate, TextureFilter filter,
                      bool flip_h = false, bool flip_v = false);
    // Triangles; `texture` may be null for plain colours. `indices` may be null: then every
    // three vertices make a triangle.
    void draw_geometry(const Texture* texture, const Vertex* vertices, int vertex_count,
                       const int* indices, int index_count, const Transform2D& xf, Color modulate,
                       TextureFilter filter);

    // --- Recording ------------------------------------------------------------------------
    // While a list is given, the draw calls and clip changes above are added to it instead of
    // being drawn; replay() draws them later exactly as they would have been drawn.
    void begin_recording(DrawList& list) { recording_ = &list; }
    void end_recording() { recording_ = nullptr; }
    bool is_recording() const { return recording_ != nullptr; }
    // Draws commands [begin, end) of `list` into the current output.
    void replay(const DrawList& list, std::size_t begin, std::size_t end);
    // The output pixels a command may change, before any clip (a pixel of margin around it),
    // under the window's current letterbox (begin_window_frame sets it).
    PixelBox command_bounds(const DrawList& list, const DrawCommand& command) const;
    // The output pixels a logical clip leaves drawable (the whole view for none), as set_clip
    // would limit the output.
    PixelBox clip_box(const std::optional<Rect2>& clip) const;
    // Whether a command is a stretched copy: SDL resamples those from the part a clip leaves, so
    // a clip that cuts one changes its pixels. Every other draw is the same pixels under a clip.
    bool is_stretched_copy(const DrawCommand& command) const;
    // A fingerprint of what a draw command hands SDL under the current letterbox and the clip box
    // in force: whole-pixel rectangles and 8-bit colours where SDL takes those, so two commands
    // with equal prints draw the same pixels even when their real-valued arguments differ by
    // less than a pixel.
    std::uint64_t drawn_fingerprint(const DrawList& list, const DrawCommand& command, const PixelBox& clip,
                                    std::uint64_t seed) const;
    // The output pixels a command paints over whatever lies beneath (an opaque picture or fill
    // drawn without blending), before any clip; empty for every other command.
    PixelBox opaque_cover(const DrawCommand& command) const;
    // Limits every draw to a box of output pixels as well as to the clip (nullopt: no limit).
    void set_damage(const std::optional<PixelBox>& box);

    // --- The window's pixels (SDL's software renderer on a window surface only) -------------
    // Whether the window's output is plain memory the engine can copy: then a frame's pixels
    // can be kept and put back (the drawn part of a frame that did not change).
    bool can_snapshot_window() const;
    // Copies the window's pixels as drawn so far; false (nothing kept) where they cannot be read.
    bool save_window_snapshot();
    // Puts the kept pixels back; false, changing nothing, when none are kept or the window's
    // size changed since.
    bool restore_window_snapshot();
    // The same for the pixels of one box only.
    bool restore_window_snapshot(const PixelBox& box);
    void drop_window_snapshot() { snapshot_.clear(), snapshot_width_ = snapshot_height_ = 0; }
    // The window's current picture in logical size (the output when it is 720 × 1280), for
    // tests that compare what the window shows; nullopt when it cannot be read.
    std::optional<PixelImage> read_window();

    const RenderStats& stats() const { return stats_; }
    void reset_stats() { stats_ = {}; }

private:
    void apply_texture_state(const Texture& texture, Color modulate, bool additive,
                             TextureFilter filter, bool plain_copy, bool opaque_source = false);
    void geometry_pass(const Texture* texture, const Vertex* vertices, int vertex_count,
                       const int* indices, int index_count, const Transform2D& m, Color modulate,
                       bool additive);
    void apply_clip();
    bool blend_fill_directly(const SDL_Rect& rect, Color color);

    SDL_Renderer* renderer_ = nullptr;
    std::shared_ptr<void*> device_alive_;
    Vec2 logical_size_;
    Transform2D view_;  // logical pixels to output pixels
    Rect2 viewport_;
    std::optional<Rect2> clip_;
    void* offscreen_target_ = nullptr;  // SDL_Texture*, reused between captures
    bool offscreen_ = false;
    bool software_ = false;
    bool surface_renderer_ = false;  // SDL's "software" driver, drawing into an SDL_Surface
    bool direct_fills_ = true;
    std::vector<std::uint32_t> fill_pixels_;  // a render target's rectangle, read to be blended
    std::uint64_t next_serial_ = 1;
    RenderStats stats_;
    DrawList* recording_ = nullptr;
    std::optional<PixelBox> damage_;
    std::vector<std::uint32_t> snapshot_;
    int snapshot_width_ = 0, snapshot_height_ = 0;
};

}  // namespace engine
