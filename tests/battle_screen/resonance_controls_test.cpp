// The resonance strip and its rules modal, headless: the cells, the status and the five inline
// choices at each stage of the points, a press on a choice that tunes, saves, sounds and
// toasts, the refusals while a spin plays back, and the "共鸣" button's rules modal.
#include <gtest/gtest.h>

#include <string>

#include "battle_screen_fixture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/check_box.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/style_box_texture.hpp"
#include "scripts/main/battle_page.hpp"

namespace battle_screen_test {
namespace {

using engine::Color;

// The icons that can be tuned. Each is also the ending of a choice's node name, such as
// "ResonanceInline_fire".
const char* const ICONS[] = {"blade", "fire", "frost", "time", "vortex"};

// Sets up resonance states directly in the model and reads back what the strip shows for them.
class ResonanceStrip : public BattleScreen {
protected:
    // The model at `points` with `tuned` (empty: as the model leaves it), then the page redrawn.
    void stage(std::int64_t points, const std::string& tuned = {}, bool pending_level_up = false) {
        main->model->all_different_streak = points;
        // An empty name leaves the tuning alone, so this helper cannot clear one; tests that need
        // a clean state boot first.
        if (!tuned.empty()) main->model->resonance_tuned_icon = tuned;
        if (pending_level_up) main->model->pending_level_ups = 1;
        main->_refresh_all();
    }
    engine::CheckBox* choice(const std::string& icon) { return node<engine::CheckBox>("ResonanceInline_" + icon); }
    engine::Label* status() { return node<engine::Label>("ResonanceStatus"); }
    // A label without its own colour yields transparent, which matches none of the opaque colours
    // expected here, so the comparison fails instead of reading through null.
    static Color font_color(const engine::Label& label) {
        const Color* color = label.find_theme_color("font_color");
        return color ? *color : Color::transparent();
    }
    // Zero means no modal is open; a second opening that got through would show as two.
    std::size_t overlay_children() const { return main->overlay_layer->child_count(); }
};

// --- The strip at each stage of the points --------------------------------------------------

TEST_F(ResonanceStrip, CellsStatusAndChoicesFollowThePoints) {
    // One state of the strip and what it must show. `tooltip_icon` names the single choice whose
    // tooltip is compared; `usable` holds for all five choices alike.
    struct Case {
        const char* name;
        std::int64_t points;
        const char* tuned;  // "" leaves the model's own choice
        bool pending_level_up;
        const char* lit;  // the lit cells' colour
        const char* status;
        const char* status_color;
        bool usable;
        const char* pressed;  // "" for none
        const char* tooltip_icon;
        const char* tooltip;
    };
    // The rows cover the steps of the scale. Below three points the choices are locked; three,
    // four and five points give chain I, II and III. The status counts down to five: at three
    // points it says two more spins, at four one more. The last row repeats three points with a
    // level-up waiting, which locks the choices but changes neither cells nor status.
    const Case cases[] = {
        {"no points", 0, "", false, "#85d8c2", "3个转轮图案\n都不同则共鸣+1", "#9bb9b0", false, "", "blade",
         "裂刃 · 继续积攒共鸣后可选"},
        {"two points", 2, "", false, "#85d8c2", "3个转轮图案\n都不同则共鸣+1", "#9bb9b0", false, "", "frost",
         "霜晶 · 继续积攒共鸣后可选"},
        {"three points: blade by itself", 3, "", false, "#ffe36e", "裂刃连锁 I\n再2次不同升级", "#ffe18a", true,
         "blade", "fire", "选择炽焰 · 余烬对全场追加 4 点伤害"},
        {"four points, frost tuned", 4, "frost", false, "#ffe36e", "霜晶连锁 II\n再1次不同升级", "#ffe18a", true,
         "frost", "vortex", "选择涡流 · 三次回流，对全场共追加 9 点伤害"},
        {"five points", 5, "", false, "#ff8f61", "裂刃连锁 III\n下一次转动爆发", "#ff9b72", true, "blade", "time",
         "选择时针 · 下一次转动不消耗生命"},
        {"three points, level-up pending", 3, "", true, "#ffe36e", "裂刃连锁 I\n再2次不同升级", "#ffe18a", false,
         "blade", "fire", "炽焰 · 继续积攒共鸣后可选"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot();
        stage(c.points, c.tuned, c.pending_level_up);

        orvane::BattlePage& page = *main->battle_page;
        // Asserted because the loop below indexes five cells.
        ASSERT_EQ(page.resonance_progress_cells.size(), 5u);
        for (std::int64_t i = 0; i < 5; ++i) {
            // Cells light from the left: with three points, cells 0, 1 and 2 take the lit colour
            // and cells 3 and 4 stay dark.
            const Color expected = Color::hex(i < c.points ? c.lit : "#304a4c");
            EXPECT_EQ(page.resonance_progress_cells[std::size_t(i)]->color(), expected) << "cell " << i;
        }
        EXPECT_EQ(status()->text(), c.status);
        EXPECT_EQ(font_color(*status()), Color::hex(c.status_color));

        auto* button = node<engine::Button>("ResonanceButton");
        EXPECT_EQ(button->text(), "共鸣");
        // The button opens the rules, not a choice, so it stays usable with no points and with a
        // level-up waiting.
        EXPECT_FALSE(button->is_disabled());
        EXPECT_EQ(button->tooltip_text(), "查看共鸣规则 · 当前进度 " + std::to_string(c.points) + "/5");

        for (const char* icon : ICONS) {
            SCOPED_TRACE(icon);
            engine::CheckBox* box = choice(icon);
            ASSERT_TRUE(box);
            // An empty `pressed` equals no icon, so in those rows all five choices must be
            // unpressed.
            const bool pressed = std::string(icon) == c.pressed;
            EXPECT_EQ(box->is_disabled(), !c.usable);
            EXPECT_EQ(box->is_pressed(), pressed);
            // The disabled look keeps the pressed choice's rune, darkened to 65 % (alpha whole).
            auto skin = std::dynamic_pointer_cast<engine::StyleBoxTexture>(box->style_override("disabled"));
            // The disabled style is checked even when the choices are usable: it has to be ready
            // before a spin locks them.
            ASSERT_TRUE(skin);
            const std::string rune = pressed ? "rune_selected" : "rune";
            // The expected image is loaded through the harness's own textures, so both sides refer
            // to the same loaded file.
            EXPECT_EQ(skin->texture().texture, harness->textures().load("assets/ui/battle_console/" + rune + ".png"));
            EXPECT_EQ(skin->tint(), Color(0.65f, 0.65f, 0.65f, 1.0f));
            for (engine::Side side : {engine::SIDE_LEFT, engine::SIDE_TOP, engine::SIDE_RIGHT, engine::SIDE_BOTTOM}) {
                EXPECT_EQ(skin->content_margin(side), 8.0f);
            }
        }
        EXPECT_EQ(choice(c.tooltip_icon)->tooltip_text(), c.tooltip);
    }
}

// --- A press on a choice ----------------------------------------------------------------------

TEST_F(ResonanceStrip, PressingAChoiceTunesSavesSoundsAndToasts) {
    // A data directory is given because this test counts saves.
    boot({}, make_data_dir());
    skip_tutorial();
    stage(4);
    // Starting from blade makes the press on time a real change.
    ASSERT_EQ(main->model->resonance_tuned_icon, "blade");
    const std::int64_t saves = main->save_write_count();

    ASSERT_TRUE(harness->press("ResonanceInline_time"));
    EXPECT_EQ(main->model->resonance_tuned_icon, "time");
    // Asks for at least one save, not an exact number, so further writes on the way do not fail
    // the test.
    EXPECT_GT(main->save_write_count(), saves);
    EXPECT_EQ(count_of("resonance_tune"), 1u);
    EXPECT_EQ(main->toast->text(), "已选择时针 · 下一转会额外消耗生命");
    EXPECT_EQ(font_color(*main->toast), Color::hex("#92fff0"));
    // The test calls no refresh here: the press itself must redraw the status and move the mark
    // from blade to time.
    EXPECT_EQ(status()->text(), "时针连锁 II\n再1次不同升级");
    EXPECT_TRUE(choice("time")->is_pressed());
    EXPECT_FALSE(choice("blade")->is_pressed());

    // The pressed choice pressed again stays pressed and tunes nothing anew.
    const std::int64_t saves_after = main->save_write_count();
    // A check box would normally lose its mark on a second press, so the handler has to keep it
    // while skipping the sound and the save.
    ASSERT_TRUE(harness->press("ResonanceInline_time"));
    EXPECT_TRUE(choice("time")->is_pressed());
    EXPECT_EQ(count_of("resonance_tune"), 1u);
    EXPECT_EQ(main->save_write_count(), saves_after);
}

TEST_F(ResonanceStrip, DuringPlaybackChoicesAndTheButtonDoNothing) {
    boot({}, make_data_dir());
    skip_tutorial();
    stage(4);
    const std::int64_t saves = main->save_write_count();

    // The playback has begun but the strip was not redrawn yet: the choice still takes the tap.
    main->busy = true;
    // The press must land, because the box is not disabled yet. What stops the tuning is the
    // handler's own look at `busy`.
    ASSERT_TRUE(harness->press("ResonanceInline_time"));
    EXPECT_EQ(main->model->resonance_tuned_icon, "blade");
    EXPECT_EQ(count_of("resonance_tune"), 0u);
    EXPECT_EQ(main->save_write_count(), saves);

    // The next refresh shows the model's choice again, and nothing can be used.
    main->_refresh_resonance_button();
    // The tap may have moved the mark on the boxes, while the model still says blade; the redraw
    // brings them back in line.
    EXPECT_TRUE(choice("blade")->is_pressed());
    EXPECT_FALSE(choice("time")->is_pressed());
    for (const char* icon : ICONS) EXPECT_TRUE(choice(icon)->is_disabled()) << icon;
    EXPECT_TRUE(node<engine::Button>("ResonanceButton")->is_disabled());
    // Four points would normally offer fire. While the page is busy the tooltip falls back to the
    // locked wording.
    EXPECT_EQ(choice("fire")->tooltip_text(), "炽焰 · 继续积攒共鸣后可选");

    // The result is not checked, since the button is disabled. The direct call after it tries the
    // opener's own refusal, without the button in the way.
    harness->press("ResonanceButton");
    main->_show_resonance_tuning();
    EXPECT_EQ(overlay_children(), 0u);
    EXPECT_EQ(count_of("ui_confirm"), 0u);
}

// --- The rules modal --------------------------------------------------------------------------

TEST_F(ResonanceStrip, RulesModalShowsItsSectionsAndBackEmptiesTheLayer) {
    boot();
    // Three points make the choices usable, which the presses on fire further down depend on.
    stage(3);
    ASSERT_TRUE(harness->press("ResonanceButton"));
    ASSERT_EQ(overlay_children(), 1u);
    // An open modal makes the layer stop the pointer. Closing it must set the layer back to
    // Ignore, or the page underneath would stay out of reach.
    EXPECT_EQ(main->overlay_layer->mouse_filter(), engine::MouseFilter::Stop);
    EXPECT_EQ(count_of("ui_confirm"), 1u);

    auto* title = node<engine::Label>("ResonanceTitle");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "共鸣：选择、专属连锁与爆发");
    // The first name has no number, so the names are listed and not built from the index.
    const char* const descriptions[] = {"ResonanceDescription", "ResonanceDescription1", "ResonanceDescription2"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* section = node<engine::Control>("ResonanceRuleSection" + std::to_string(i));
        ASSERT_TRUE(section);
        EXPECT_GE(section->size().y, 116.0f);
        // Looked up inside its section, so a text placed in the wrong section is not found.
        auto* body = section->find<engine::Label>(descriptions[i]);
        ASSERT_TRUE(body);
        EXPECT_TRUE(body->wraps());
        EXPECT_FALSE(body->text().empty());
    }
    EXPECT_EQ(node<engine::Label>("ResonanceDescription")->text(),
              "每次转出三个不同图案，就会点亮一格。\n点亮三格后开放选择，并自动勾选裂刃。");

    // The modal lies over the strip: neither the choices nor a second opening reach through.
    EXPECT_FALSE(harness->press("ResonanceInline_fire"));
    // Calls the opener directly, as the covered button could not be used. The layer must still
    // hold one modal.
    main->_show_resonance_tuning();
    EXPECT_EQ(overlay_children(), 1u);
    EXPECT_EQ(main->model->resonance_tuned_icon, "blade");

    auto* back = node<engine::Button>("ResonanceBack");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->text(), "返回");
    ASSERT_TRUE(harness->press("ResonanceBack"));
    EXPECT_EQ(overlay_children(), 0u);
    EXPECT_EQ(main->overlay_layer->mouse_filter(), engine::MouseFilter::Ignore);
    // One sound for opening and one for closing.
    EXPECT_EQ(count_of("ui_confirm"), 2u);
    // The same press that failed under the modal now lands and tunes fire, which shows the strip
    // can be reached again.
    EXPECT_TRUE(harness->press("ResonanceInline_fire"));
    EXPECT_EQ(main->model->resonance_tuned_icon, "fire");
}

}  // namespace
}  // namespace battle_screen_test
