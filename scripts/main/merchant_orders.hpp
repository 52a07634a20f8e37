// The travelling merchant's orders "MerchantOrders": the day's three recipes of produce for
// coins, sold from the farm. The screen shows the orders as they were when it was built.
#pragma once

#include <cstdint>

namespace orvane {

class Main;

class MerchantOrders {
public:
    explicit MerchantOrders(Main& main);

    void _show_merchant_orders();
    void _complete_merchant_order(std::int64_t index);

private:
    Main& main_;
};

}  // namespace orvane
