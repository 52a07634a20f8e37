// The battle page's small modals on the overlay layer: the basic rules, the damage table of a
// reel icon, a monster's mechanics and an equipped charm's effect, all in one shell with a
// title and a "知道了" button.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/box_container.hpp"
#include "scripts/battle_model.hpp"

namespace orvane {

class Main;

class DetailModals {
public:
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
    Main& main_;
};

}  // namespace orvane
