// The charm choice after a boss stage (a charm, or an evolution that fuses two held charms) and
// the replacement choice when the charm row is full.
//
// Neither overlay has a close button: the choice waits for a card, the replacement for a slot
// or for giving the new charm up. There is no way back from the replacement to the choice.
#pragma once

#include <cstdint>

namespace orvane {

class Main;

class CharmChoiceOverlay {
public:
    explicit CharmChoiceOverlay(Main& main);

    // Opens the charm choice: one card per entry of the model's `charm_choices`, named
    // "CharmChoice<index>"; nothing while another overlay is open.
    void _show_charm_choice();
    // A card of the charm choice. A base charm with the row full asks for a slot first.
    void _choose_charm(std::int64_t index);
    // Replaces the charm choice with the replacement overlay for `pending_charm_choice`.
    void _show_replace_choice();
    // A slot card of the replacement overlay (slot index from 0), or its discard button (-1).
    void _finish_charm_replace(std::int64_t slot);

    // The index into `charm_choices` of the charm waiting for a slot while the replacement
    // overlay is open; -1 otherwise. Not saved: a restart shows the charm choice again.
    std::int64_t pending_charm_choice = -1;

private:
    Main& main_;
};

}  // namespace orvane
