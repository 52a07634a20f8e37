// Wall-clock time for the models: Unix seconds and the local time zone's bias, behind an
// interface so tests and tools can pin both. Models never read the system clock themselves.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since 1970-01-01 00:00 UTC.
    virtual double now_unix() const = 0;
    // Minutes east of UTC of the device's time zone (480 for UTC+8).
    virtual std::int64_t timezone_bias_minutes() const = 0;
};

class SystemClock final : public Clock {
public:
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

private:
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

// A clock that says what it was told: tests and scripted tools pin it.
class FakeClock final : public Clock {
public:
    explicit FakeClock(double now = 0.0, std::int64_t bias_minutes = 0)
        : now_(now), bias_minutes_(bias_minutes) {}

    double now_unix() const override { return now_; }
    std::int64_t timezone_bias_minutes() const override { return bias_minutes_; }

    void set(double now, std::int64_t bias_minutes) {
        now_ = now;
        bias_minutes_ = bias_minutes;
    }
    void set_now(double now) { now_ = now; }
    void advance(double seconds) { now_ += seconds; }

private:
    double now_;
    std::int64_t bias_minutes_;
};

// The process-wide system clock, for models built without one.
inline const Clock& system_clock() {
    static const SystemClock clock;
    return clock;
}

}  // namespace engine
