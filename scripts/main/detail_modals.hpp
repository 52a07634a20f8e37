// The battle page's small modals on the overlay layer: the basic rules, the damage table of a
// reel icon, a monster's mechanics and an equipped charm's effect, all in one shell with a
// title and a "知道了" button.
//
// Every opener does nothing while a spin plays back (`busy`), while another overlay is open, or
// for an index outside the model's list. The modals read the model once, when they open.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/box_container.hpp"
#include "scripts/battle_model.hpp"

namespace orvane {

class Main;

class DetailModals {
public:
    struct IconScale {
        std::string_view icon;
        float scale;
    };
    // The scale of each icon's detail animation in the damage table's 64 × 64 box.
    static constexpr std::array<IconScale, 5> DETAIL_ICON_SCALES = {{
        {"blade", 1.36f},
        {"fire", 1.2f},
        {"frost", 0.77f},
        {"time", 0.97f},
        {"vortex", 0.79f},
    }};
    // The scale of an icon's detail animation; 1 for an icon the table does not list.
    static float detail_icon_scale(std::string_view icon);

    explicit DetailModals(Main& main);

    // Opens the shared shell with its title; returns the column the caller fills.
    engine::VBox* _build_rules_modal(const std::string& title);
    // Appends the centred "知道了" button, which closes the modal.
    void _add_rules_close(engine::VBox& column);

    void _show_rules();
    void _show_icon_damage(int reel_index);
    void _show_monster_detail(std::int64_t index);
    void _show_charm_detail(std::int64_t index);
    // One line per mechanic the monster has, in a fixed order; a single plain line for none.
    static std::vector<std::string> _monster_mechanic_descriptions(const MonsterRecord& mob);

private:
    // Whether an opener may open now: not busy, no overlay open, a battle page to draw with.
    bool _can_open() const;

    Main& main_;
};

}  // namespace orvane
