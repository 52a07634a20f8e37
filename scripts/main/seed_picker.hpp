// Working the farm's plots: pressing a plot, the seed picker with the codex's daily seed gift
// box, planting one seed, and the farm page's plant-all and harvest-all. The rules live in the
// wallet; this is the screen side: what shows, which sound plays, what the hint line says and
// when the game is saved. Every refusal of the wallet changes nothing and says nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"

namespace orvane {

class Main;
class FarmPage;

class SeedPicker {
public:
    SeedPicker(Main& main, FarmPage& page);

    void _on_plot_pressed(std::int64_t plot_index);
    void _show_seed_picker(std::int64_t plot_index);
    void _refresh_codex_seed_offer(std::int64_t plot_index);
    void _claim_codex_seed(std::int64_t plot_index, const std::string& crop_id);
    void _plant_seed(std::int64_t plot_index, const std::string& crop_id);
    void _plant_all_crops();
    void _harvest_all_crops();

private:
    // The codex's gift box under the title: three choice tiles, the refresh button, its line.
    void _build_gift_box(engine::Control& page, std::int64_t plot_index);
    // One list row: seed picture, seed name, growth time and the count held.
    std::unique_ptr<engine::Button> _make_seed_row(std::int64_t plot_index, std::string_view crop_id);

    Main& main_;
    FarmPage& page_;
};

}  // namespace orvane
