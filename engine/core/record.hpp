// Open records (events, save sections, affixes) are nlohmann JSON values. Data that came from
// outside is read only through these readers: they never throw, a wrong type reads as absent,
// and numbers are converted with saturation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Record = nlohmann::json;

// Whole numbers: integers as they are; reals truncated toward zero and saturated to the
// 64-bit range; NaN, infinity, text, bools, lists and objects read as absent.
std::optional<std::int64_t> as_int(const Record& value);
// Reals: any finite number; everything else reads as absent.
std::optional<double> as_real(const Record& value);

// Keyed readers over an object. A record that is not an object has no keys.
std::int64_t get_int(const Record& record, std::string_view key, std::int64_t fallback = 0);
double get_real(const Record& record, std::string_view key, double fallback = 0.0);
std::string get_text(const Record& record, std::string_view key, std::string_view fallback = "");
bool get_bool(const Record& record, std::string_view key, bool fallback = false);
// The list or object under the key, or a shared empty one. The reference stays valid while
// the record is not changed.
const Record& get_list(const Record& record, std::string_view key);
const Record& get_object(const Record& record, std::string_view key);
bool has_key(const Record& record, std::string_view key);
// The value under the key, or null when the record is not an object or lacks the key. The
// pointer stays valid while the key is not removed and the record is not replaced.
const Record* find_field(const Record& record, std::string_view key);
Record* find_field(Record& record, std::string_view key);

const Record& empty_list();
const Record& empty_object();

// Parses JSON text without throwing; nullopt for malformed text.
std::optional<Record> parse_record(std::string_view text);
// Serialises with sorted keys (nlohmann's default); invalid UTF-8 is replaced, never thrown.
std::string dump_record(const Record& record, int indent = -1);

}  // namespace engine
