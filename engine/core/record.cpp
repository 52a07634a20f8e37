/*
 * Finds fields in JSON objects and converts them to plain values. The get_ readers go through
 * find_field and then test the type, so a missing key and a wrong type end in the same fallback.
 * Type tests come before get_ref, which throws on a mismatch. Readers that return a reference fall
 * back to a shared static value, since a temporary would dangle.
 */
#include "engine/core/record.hpp"

#include <cmath>
#include <utility>

#include "engine/core/numbers.hpp"

namespace engine {
namespace {

// A key to look up in an object's map. Its comparisons with the map's keys give the order of
// std::string's own (bytes compared as unsigned char, then the shorter first), inline: most
// keys differ within their first bytes, where a call to memcmp costs more than the loop.
struct KeyView {
    std::string_view text;
};

// Must agree with the order the map was sorted by, or find would miss keys that are present. When
// one text is a prefix of the other, length decides: "ab" comes before "abc".
int compare_key(std::string_view a, std::string_view b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        // Plain char may be signed, which would sort UTF-8 bytes above 0x7F before ASCII.
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// The map's search compares in both directions, stored key against wanted key and the reverse, so
// both overloads are needed.
bool operator<(const std::string& stored, KeyView key) { return compare_key(stored, key.text) < 0; }
bool operator<(KeyView key, const std::string& stored) { return compare_key(key.text, stored) < 0; }

}  // namespace

const Record* find_field(const Record& record, std::string_view key) {
    if (!record.is_object()) return nullptr;
    const auto& entries = record.get_ref<const Record::object_t&>();
    // Wrapping the key selects the comparisons above and avoids building a std::string for the
    // lookup.
    const auto it = entries.find(KeyView{key});
    return it == entries.end() ? nullptr : &it->second;
}

Record* find_field(Record& record, std::string_view key) {
    // as_const picks the const overload; without it this function would call itself. Casting the
    // const away again is allowed because the caller's record was not const.
    return const_cast<Record*>(find_field(std::as_const(record), key));
}

std::optional<std::int64_t> as_int(const Record& value) {
    if (value.is_number_integer()) {
        // is_number_integer is true for unsigned numbers too, so they are split off here: values
        // from 2^63 up have no signed counterpart and read as INT64_MAX.
        if (value.is_number_unsigned()) {
            const auto raw = value.get_ref<const Record::number_unsigned_t&>();
            if (raw > static_cast<std::uint64_t>(INT64_MAX)) return INT64_MAX;
            return static_cast<std::int64_t>(raw);
        }
        return value.get_ref<const Record::number_integer_t&>();
    }
    if (value.is_number_float()) {
        const double raw = value.get_ref<const Record::number_float_t&>();
        // Infinity must be dropped here, as saturating_trunc would turn it into a limit. A finite
        // 1e300 does saturate, and 2.9 reads as 2.
        if (!std::isfinite(raw)) return std::nullopt;
        return saturating_trunc(raw);
    }
    return std::nullopt;
}

std::optional<double> as_real(const Record& value) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned())
            return static_cast<double>(value.get_ref<const Record::number_unsigned_t&>());
        // Integers beyond 2^53 in size may lose their lowest digits in a double.
        return static_cast<double>(value.get_ref<const Record::number_integer_t&>());
    }
    if (value.is_number_float()) {
        const double raw = value.get_ref<const Record::number_float_t&>();
        if (!std::isfinite(raw)) return std::nullopt;
        return raw;
    }
    return std::nullopt;
}

std::int64_t get_int(const Record& record, std::string_view key, std::int64_t fallback) {
    const Record* value = find_field(record, key);
    if (!value) return fallback;
    return as_int(*value).value_or(fallback);
}

double get_real(const Record& record, std::string_view key, double fallback) {
    const Record* value = find_field(record, key);
    if (!value) return fallback;
    return as_real(*value).value_or(fallback);
}

std::string get_text(const Record& record, std::string_view key, std::string_view fallback) {
    const Record* value = find_field(record, key);
    // Nothing is converted to text: a number 5 under the key gives the fallback, not "5".
    if (!value || !value->is_string()) return std::string(fallback);
    return value->get_ref<const std::string&>();
}

bool get_bool(const Record& record, std::string_view key, bool fallback) {
    const Record* value = find_field(record, key);
    if (!value || !value->is_boolean()) return fallback;
    return value->get_ref<const Record::boolean_t&>();
}

const Record& get_list(const Record& record, std::string_view key) {
    const Record* value = find_field(record, key);
    return value && value->is_array() ? *value : empty_list();
}

const Record& get_object(const Record& record, std::string_view key) {
    const Record* value = find_field(record, key);
    return value && value->is_object() ? *value : empty_object();
}

// A key holding JSON null counts as present, though the typed readers fall back on it.
bool has_key(const Record& record, std::string_view key) { return find_field(record, key) != nullptr; }

const Record& empty_list() {
    // Built on first use and const, because every caller that gets the fallback shares this one
    // list.
    static const Record list = Record::array();
    return list;
}

const Record& empty_object() {
    static const Record object = Record::object();
    return object;
}

std::optional<Record> parse_record(std::string_view text) {
    // The nullptr means no parser callback, and false turns exceptions off, so malformed text
    // comes back as a discarded value.
    Record parsed = Record::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

std::string dump_record(const Record& record, int indent) {
    // The false keeps non-ASCII characters as UTF-8 instead of escaping them; a negative indent
    // puts everything on one line.
    return record.dump(indent, ' ', false, Record::error_handler_t::replace);
}

}  // namespace engine
