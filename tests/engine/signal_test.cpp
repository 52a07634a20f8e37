/*
 * Checks how a signal runs its slots and lets go of them, using counters and strings that the
 * slots capture by reference. The cases cover call order, arguments the slots may change, slots
 * connected or removed while an emit is running, the release of dead slots, and a connection that
 * outlives its signal. The tests share no state.
 */
#include "engine/core/signal.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/core/record.hpp"

namespace {

TEST(Signal, RunsSlotsInConnectionOrder) {
    engine::Signal<int> signal;
    std::vector<std::string> calls;
    signal.connect([&](int& v) { calls.push_back("a" + std::to_string(v)); });
    signal.connect([&](int& v) { calls.push_back("b" + std::to_string(v)); });
    // The slots take int&, which cannot bind to the literal 7, so emit_values has to give them an
    // object to refer to.
    signal.emit_values(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST(Signal, ListenerCanExtendTheEmittedRecord) {
    engine::Signal<engine::Record> signal;
    signal.connect([](engine::Record& event) { event["equipment_drop"] = "eq_00000001"; });
    engine::Record event = {{"type", "death"}};
    signal.emit(event);
    EXPECT_EQ(engine::get_text(event, "equipment_drop"), "eq_00000001");
}

TEST(Signal, DisconnectingDuringEmitIsSafe) {
    engine::Signal<> signal;
    int first = 0, second = 0, third = 0;
    engine::Connection self, other;
    // The slot captures self by reference, so self must be declared first and assigned before the
    // first emit.
    self = signal.connect([&] { ++first; self.disconnect(); });
    other = signal.connect([&] { ++second; });
    signal.connect([&] { ++third; other.disconnect(); });
    signal.emit();
    signal.emit();
    // The first emit brings all three counters to 1, and the second reaches only the third slot.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);   // removed by the third slot after it ran once
    EXPECT_EQ(third, 2);
    EXPECT_FALSE(self.is_connected());
    EXPECT_FALSE(signal.is_connected(other));
    EXPECT_EQ(signal.connection_count(), 1u);
}

TEST(Signal, SlotConnectedDuringEmitRunsFromTheNextEmit) {
    engine::Signal<> signal;
    int late = 0;
    bool added = false;
    signal.connect([&] {
        // Without the flag each emit would connect one more slot.
        if (!added) {
            added = true;
            signal.connect([&] { ++late; });
        }
    });
    signal.emit();
    EXPECT_EQ(late, 0);
    signal.emit();
    EXPECT_EQ(late, 1);
}

// A listener that reconnects again and again to a signal that never emits (a shared style's
// change signal, restyled every refresh) must not leave every old slot, and what it holds, behind.
TEST(Signal, SlotsLeftByReconnectingAreFreedWithoutAnEmit) {
    auto held = std::make_shared<int>(0);
    engine::Signal<> signal;
    engine::Connection live = signal.connect([] {});
    for (int i = 0; i < 10000; ++i) {
        engine::Connection c = signal.connect([held] {});
        c.disconnect();
    }
    {
        // Slots whose owner is gone count as dead too.
        for (int i = 0; i < 1000; ++i) {
            // The owner dies at the end of each pass, with no disconnect call.
            engine::Lifetime owner(&i);
            signal.connect(owner, [held] {});
        }
    }
    // Each of the 11000 dead slots captured a copy of held, so the use count shows how many
    // remain.
    EXPECT_LT(held.use_count(), 100) << "dead slots are swept as new ones arrive";
    EXPECT_TRUE(live.is_connected());
    EXPECT_EQ(signal.connection_count(), 1u);
    int runs = 0;
    signal.connect([&runs] { ++runs; });
    signal.emit();
    EXPECT_EQ(runs, 1);
}

TEST(Signal, ConnectionOutlivingItsSignalReadsDisconnected) {
    engine::Connection connection;
    {
        engine::Signal<> signal;
        connection = signal.connect([] {});
        EXPECT_TRUE(connection.is_connected());
    }
    EXPECT_FALSE(connection.is_connected());
    connection.disconnect();  // harmless
}

}  // namespace
