#include "scripts/main/merchant_orders.hpp"

#include "scripts/main/main.hpp"

namespace orvane {

MerchantOrders::MerchantOrders(Main& main) : main_(main) {}
void MerchantOrders::_show_merchant_orders() {}
void MerchantOrders::_complete_merchant_order(std::int64_t) {}

}  // namespace orvane
