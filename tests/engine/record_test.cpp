/*
 * Checks the typed readers of Record and its conversion to and from text. A reader takes a record,
 * a key and a fallback, and gives the fallback when the key is absent or holds the wrong type. The
 * list and object readers give an empty list or object instead, so calls can be chained without
 * checks in between. Parsing reports bad input through an empty optional, and writing a record
 * must not throw even when it holds broken text.
 */
#include "engine/core/record.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using engine::Record;

// The fallback of -1 is no valid result for any key here, so it marks each rejected value.
TEST(Record, IntReaderTruncatesSaturatesAndRejectsWrongTypes) {
    const auto max = std::numeric_limits<std::int64_t>::max();
    const auto min = std::numeric_limits<std::int64_t>::min();
    Record record = {
        {"whole", 12}, {"real", 2.9}, {"negative_real", -2.9}, {"huge", 1e300}, {"tiny", -1e300},
        {"unsigned", std::numeric_limits<std::uint64_t>::max()}, {"text", "12"}, {"flag", true},
        {"list", {1, 2}}, {"object", {{"a", 1}}}, {"null", nullptr},
        {"nan", std::nan("")}, {"inf", INFINITY},
    };
    struct Case { const char* key; std::int64_t expected; };
    // Reals are cut towards zero, 2.9 to 2 and -2.9 to -2. Finite values beyond the range stop at
    // its ends, and so does the largest unsigned number. Infinity is rejected and not saturated,
    // and neither the text "12" nor true is converted to a number.
    const Case cases[] = {
        {"whole", 12}, {"real", 2}, {"negative_real", -2}, {"huge", max}, {"tiny", min},
        {"unsigned", max}, {"text", -1}, {"flag", -1}, {"list", -1}, {"object", -1},
        {"null", -1}, {"nan", -1}, {"inf", -1}, {"missing", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::get_int(record, c.key, -1), c.expected) << c.key;
}

TEST(Record, OtherReadersTreatWrongTypesAsAbsent) {
    Record record = {{"real", 1.5}, {"whole", 3}, {"text", "hi"}, {"flag", false}, {"list", {1}},
                     {"object", {{"k", "v"}}}, {"inf", -INFINITY}};
    EXPECT_EQ(engine::get_real(record, "real"), 1.5);
    EXPECT_EQ(engine::get_real(record, "whole"), 3.0);
    EXPECT_EQ(engine::get_real(record, "text", 9.0), 9.0);
    // Infinity is stored as a real but counts as absent, as it does for the integer reader.
    EXPECT_EQ(engine::get_real(record, "inf", 9.0), 9.0);
    EXPECT_EQ(engine::get_text(record, "text"), "hi");
    EXPECT_EQ(engine::get_text(record, "whole", "none"), "none");
    EXPECT_FALSE(engine::get_bool(record, "flag", true));
    EXPECT_TRUE(engine::get_bool(record, "whole", true));  // 3 is no bool
    EXPECT_EQ(engine::get_list(record, "list").size(), 1u);
    // The key holds an object, so the caller gets an empty list that can be looped over without a
    // type check.
    EXPECT_TRUE(engine::get_list(record, "object").is_array());
    EXPECT_TRUE(engine::get_list(record, "object").empty());
    EXPECT_EQ(engine::get_text(engine::get_object(record, "object"), "k"), "v");
    EXPECT_TRUE(engine::get_object(record, "list").is_object());
}

TEST(Record, ReadersOnNonObjectsAndNestedWrongTypesNeverThrow) {
    // Null, a number, a text and a list stand in the place of the outer record; looking up a key
    // in them must act as if it were missing.
    const Record not_objects[] = {Record(), Record(5), Record("text"), Record::array({1, 2})};
    for (const auto& value : not_objects) {
        EXPECT_EQ(engine::get_int(value, "a", 4), 4);
        EXPECT_EQ(engine::get_text(value, "a", "x"), "x");
        EXPECT_TRUE(engine::get_list(value, "a").empty());
        EXPECT_FALSE(engine::has_key(value, "a"));
    }
    Record nested = {{"section", {{"items", "not a list"}, {"inner", {1, 2, 3}}}}};
    const Record& section = engine::get_object(nested, "section");
    EXPECT_TRUE(engine::get_list(section, "items").empty());
    // The key inner holds a list, so get_object gives an empty object, and looking up x in that
    // falls through to 8.
    EXPECT_EQ(engine::get_int(engine::get_object(section, "inner"), "x", 8), 8);
}

TEST(Record, ParseNeverThrowsAndDumpSortsKeys) {
    // The three inputs are cut off, empty and not valid UTF-8.
    EXPECT_FALSE(engine::parse_record("{\"a\": ").has_value());
    EXPECT_FALSE(engine::parse_record("").has_value());
    EXPECT_FALSE(engine::parse_record("\xff\xfe").has_value());
    auto parsed = engine::parse_record("{\"b\": 1, \"a\": [1e300, -0.5]}");
    ASSERT_TRUE(parsed.has_value());
    // Keys come out sorted and without spaces, so records with equal content give equal text
    // whatever order they were read in.
    EXPECT_EQ(engine::dump_record(*parsed), "{\"a\":[1e+300,-0.5],\"b\":1}");
    // Nesting 500 lists deep is still accepted input.
    const auto deep = std::string(500, '[') + std::string(500, ']');
    EXPECT_TRUE(engine::parse_record(deep).has_value());
    Record bad_text = {{"name", std::string("\xff")}};
    EXPECT_NO_THROW(engine::dump_record(bad_text));
}

}  // namespace
