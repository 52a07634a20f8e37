// The charm choice after a boss stage (a charm, or an evolution that fuses two held charms) and
// the replacement choice when the charm row is full.
#pragma once

#include <cstdint>

namespace orvane {

class Main;

class CharmChoiceOverlay {
public:
    explicit CharmChoiceOverlay(Main& main);

    void _show_charm_choice();

private:
    Main& main_;
};

}  // namespace orvane
