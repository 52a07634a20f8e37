// Wall-clock time for the models: Unix seconds and the local time zone's bias, behind an
// interface so tests and tools can pin both. Models never read the system clock themselves.
#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

namespace engine {

// The calendar date "YYYY-MM-DD" at `unix_seconds` in a zone `bias_minutes` east of UTC.
// A time that is not finite reads as the epoch, so a broken clock never yields garbage text.
inline std::string local_date_text(double unix_seconds, std::int64_t bias_minutes) {
    double local = unix_seconds + double(bias_minutes) * 60.0;
    if (!std::isfinite(local)) local = 0.0;
    // Keep the day count far inside the 64-bit range whatever the inputs (about ±30 million years).
    constexpr double LIMIT = 1e15;
    local = local < -LIMIT ? -LIMIT : (local > LIMIT ? LIMIT : local);
    const std::int64_t days = std::int64_t(std::floor(local / 86400.0));
    // Civil date from days since 1970-01-01 (the proleptic Gregorian calendar).
    const std::int64_t shifted = days + 719468;
    const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const std::int64_t day_of_era = shifted - era * 146097;
    const std::int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const std::int64_t month_index = (5 * day_of_year + 2) / 153;
    const std::int64_t day = day_of_year - (153 * month_index + 2) / 5 + 1;
    const std::int64_t month = month_index < 10 ? month_index + 3 : month_index - 9;
    const std::int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
    char text[72];  // room for three 64-bit numbers, so no compiler sees a truncation
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day));
    return text;
}

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since 1970-01-01 00:00 UTC.
    virtual double now_unix() const = 0;
    // Minutes east of UTC of the device's time zone (480 for UTC+8).
    virtual std::int64_t timezone_bias_minutes() const = 0;
    // Milliseconds of running time since the clock was made; never goes back, whatever the
    // wall clock does.
    virtual std::int64_t msec_since_start() const = 0;

    // Today's local date, "YYYY-MM-DD".
    std::string local_date() const { return local_date_text(now_unix(), timezone_bias_minutes()); }
};

class SystemClock final : public Clock {
public:
    SystemClock() : start_(std::chrono::steady_clock::now()) {}

    double now_unix() const override {
        const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration<double>(since_epoch).count();
    }

    std::int64_t timezone_bias_minutes() const override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        std::tm utc{};
        if (!localtime_r(&now, &local) || !gmtime_r(&now, &utc)) return 0;
        return (days_since_epoch(local) - days_since_epoch(utc)) * 1440 +
               (local.tm_hour - utc.tm_hour) * 60 + (local.tm_min - utc.tm_min);
    }

    std::int64_t msec_since_start() const override {
        const auto elapsed = std::chrono::steady_clock::now() - start_;
        return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    }

private:
    std::chrono::steady_clock::time_point start_;

    // Days from 1970-01-01 to a broken-down date (the proleptic Gregorian calendar).
    static std::int64_t days_since_epoch(const std::tm& date) {
        std::int64_t year = date.tm_year + 1900;
        const std::int64_t month = date.tm_mon + 1;
        year -= month <= 2 ? 1 : 0;
        const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
        const std::int64_t year_of_era = year - era * 400;
        const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + date.tm_mday - 1;
        const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
        return era * 146097 + day_of_era - 719468;
    }
};

// A clock that says what it was told: tests and scripted tools pin it. Only advance() counts
// as running time; set() and set_now() move the wall clock alone, as a user changing the
// device's time would.
class FakeClock final : public Clock {
public:
    explicit FakeClock(double now = 0.0, std::int64_t bias_minutes = 0)
        : now_(now), bias_minutes_(bias_minutes) {}

    double now_unix() const override { return now_; }
    std::int64_t timezone_bias_minutes() const override { return bias_minutes_; }
    std::int64_t msec_since_start() const override { return std::llround(elapsed_ * 1000.0); }

    void set(double now, std::int64_t bias_minutes) {
        now_ = now;
        bias_minutes_ = bias_minutes;
    }
    void set_now(double now) { now_ = now; }
    void advance(double seconds) {
        now_ += seconds;
        if (seconds > 0.0) elapsed_ += seconds;
    }

private:
    double now_;
    std::int64_t bias_minutes_;
    double elapsed_ = 0.0;  // seconds of advance(), never negative
};

// The process-wide system clock, for models built without one.
inline const Clock& system_clock() {
    static const SystemClock clock;
    return clock;
}

}  // namespace engine
