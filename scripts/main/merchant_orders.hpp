// The travelling merchant's orders "MerchantOrders": the day's three recipes of produce for
// coins, sold from the farm. The screen shows the orders as they were when it was built; a sale
// closes it and rebuilds it at the end of the frame with the new coins, produce and marks.
//
// A sale is tied to the day the screen shows: a press after the 05:00 reset (the wallet rolls
// the orders over before selling) sells nothing and rebuilds the screen on the new orders, so
// a row of yesterday never sells today's order at its index.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orvane {

class Main;

class MerchantOrders {
public:
    static constexpr float NEEDS_LINE_WIDTH = 292.0f;  // widest line of an order's needs
    static constexpr float ORDER_ROW_HEIGHT = 176.0f;
    static constexpr float ORDER_TEXT_GAP = 14.0f;  // between title, needs and reward

    explicit MerchantOrders(Main& main);

    void _show_merchant_orders();
    void _complete_merchant_order(std::int64_t index);

    // The needs text broken into lines of at most `max_width` (as `measure` gives widths):
    // items split at " + " fill a line, joined by " + ", until the next would make it wider;
    // an item wider than a line alone stands on a line of its own, uncut.
    static std::string break_needs(const std::string& needs,
                                   const std::function<float(std::string_view)>& measure,
                                   float max_width = NEEDS_LINE_WIDTH);

    // The day key of the orders the screen was last built with; -1 before the first build.
    std::int64_t shown_daily_key = -1;

private:
    // Closes the screen (with its confirm sound) and builds it again at the end of the frame.
    void _reopen_after_frame();

    Main& main_;
};

}  // namespace orvane
