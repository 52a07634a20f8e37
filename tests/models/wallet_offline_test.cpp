// Time away: one offline advance equals one online advance of half the time, without output
// signals, and equals many small steps of that half (for the ranch while no chick grows up and
// no pig reaches full weight within the span).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/models/wallet_test_support.hpp"

namespace {

using namespace orvane;
using wallet_test::animal;
using wallet_test::kNow;
using wallet_test::TestWallet;

void plant_farm(CultivationState& w) {
    const std::pair<const char*, double> plots[] = {
        {"carrot", 300.0}, {"corn", 3000.0}, {"beet", 12.5}, {"potato", 0.0}, {"pumpkin", 86000.0}};
    for (std::size_t i = 0; i < std::size(plots); ++i) w.plots[i] = PlotRecord{plots[i].first, plots[i].second};
}

void stock_ranch(CultivationState& w, bool with_pig, double feed) {
    wallet_test::open_ranch(w);
    w.ranch_animals = {animal("ranch_1", "chicken", 30.0, 600.0, 50.0, "golden"), animal("ranch_2", "cow", 100.0),
                       animal("ranch_3", "sheep", 200.0), animal("ranch_4", "chicken", 239.0, 600.0)};
    if (with_pig) w.ranch_animals.push_back(animal("ranch_5", "pig", 10.0, 0.0, 100.0));
    w.ranch_feed_units = feed;
}

// Piles by animal and item: small steps may lay the piles in another order, under other ids.
std::map<std::pair<std::string, std::string>, std::int64_t> piles(const CultivationState& w) {
    std::map<std::pair<std::string, std::string>, std::int64_t> by_owner;
    for (const GroundOutput& pile : w.ranch_ground_outputs) by_owner[{pile.animal_id, pile.item_id}] += pile.amount;
    return by_owner;
}

struct Span {
    double away;
    bool with_pig;  // the pig stays below 300 kg only over the shorter spans
    double feed;
};

const Span kSpans[] = {
    {1.0, true, 1e6},      {100.0, true, 1e6},      {959.0, true, 1e6},     {3600.0, true, 1e6},
    {14401.0, true, 1e6},  {86400.0, false, 1e6},   {30 * 86400.0, false, 1e6},
    {7200.0, true, 10.0},  // the trough runs dry within the span
};

TEST(WalletOfflineEquivalence, OneOfflineAdvanceIsHalfTheTimeOnline) {
    for (const Span& span : kSpans) {
        for (double multiplier : {1.0, 1.2}) {
            SCOPED_TRACE(std::to_string(span.away) + " x" + std::to_string(multiplier));
            TestWallet away;
            TestWallet online;
            for (TestWallet* w : {&away, &online}) {
                plant_farm(**w);
                stock_ranch(**w, span.with_pig, span.feed);
                w->clear_signals();
            }
            const bool moved = online->advance_online(span.away * 0.5, multiplier);
            EXPECT_EQ(away->advance_offline(span.away, multiplier), moved);
            EXPECT_EQ(away->save_data(kNow), online->save_data(kNow));
            EXPECT_TRUE(away.signals.empty());  // not even ranch_output_generated
            std::int64_t signalled = 0;
            for (const auto& output : online.outputs) signalled += output.amount;
            std::int64_t laid = 0;
            for (const GroundOutput& pile : online->ranch_ground_outputs) laid += pile.amount;
            EXPECT_EQ(signalled, laid);
        }
    }
}

TEST(WalletOfflineEquivalence, OneAdvanceEqualsSmallStepsOfTheSameTime) {
    // Each span's half is cut into 16 pieces: the crops and the ranch end where one step ends.
    for (const Span& span : kSpans) {
        SCOPED_TRACE(span.away);
        TestWallet whole;
        TestWallet steps;
        for (TestWallet* w : {&whole, &steps}) {
            plant_farm(**w);
            stock_ranch(**w, span.with_pig, span.feed);
        }
        whole->advance_offline(span.away);
        const double piece = span.away * CultivationState::OFFLINE_GROWTH_RATE / 16.0;
        for (int i = 0; i < 16; ++i) steps->advance_online(piece);

        EXPECT_EQ(whole->plots, steps->plots);
        EXPECT_EQ(piles(*whole), piles(*steps));
        ASSERT_EQ(whole->ranch_animals.size(), steps->ranch_animals.size());
        for (std::size_t i = 0; i < whole->ranch_animals.size(); ++i) {
            const RanchAnimal& a = whole->ranch_animals[i];
            const RanchAnimal& b = steps->ranch_animals[i];
            EXPECT_EQ(a.type, b.type);
            EXPECT_EQ(a.weight, b.weight) << a.id;
            EXPECT_NEAR(a.progress, b.progress, 1e-6) << a.id;
        }
        EXPECT_NEAR(whole->ranch_feed_units, steps->ranch_feed_units, 1e-6);
    }
}

TEST(WalletOfflineEquivalence, GrowingUpBreaksTheEquivalenceOnlyThroughTheFeedRate) {
    // A chick that grows up eats at the chicken's rate from then on: in one long step it eats
    // at the chick's rate throughout, so the two only agree while the trough is never short.
    TestWallet whole;
    TestWallet steps;
    for (TestWallet* w : {&whole, &steps}) {
        wallet_test::open_ranch(**w);
        (*w)->ranch_animals = {animal("ranch_1", "chick", 0.0, 500.0)};
        (*w)->ranch_feed_units = 1e6;
        w->rng->queue_int(0);
    }
    whole->advance_offline(2000.0);
    for (int i = 0; i < 10; ++i) steps->advance_online(100.0);
    for (TestWallet* w : {&whole, &steps}) {
        const RanchAnimal& grown = (*w)->ranch_animals.at(0);
        EXPECT_EQ(grown.type, "chicken");
        EXPECT_EQ(grown.variant, "white");
        EXPECT_EQ(grown.progress, 180.0);  // 1000 fed seconds from age 500: 3 eggs and 180 s
        EXPECT_GE(grown.age, 600.0);
    }
    EXPECT_EQ(piles(*whole), piles(*steps));
    EXPECT_NE(whole->ranch_feed_units, steps->ranch_feed_units);
}

}  // namespace
