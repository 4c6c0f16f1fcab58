// The texts of a row's fields, as every format writes them.
#pragma once

#include "local_time.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

// A short text held by value.
struct field_text {
    char data[40];
    std::size_t size = 0;
    std::string_view view() const { return {data, size}; }
};

// Given any 64-bit whole number, returns its decimal digits, a minus sign
// before them when negative.
field_text integer_text(std::int64_t value);

// Given a finite value and d (0 to 6) digits, returns the value rounded to d
// digits after the point (half away from zero, by the report lines' rounding),
// without leading blanks. Empty when the value does not fit (magnitude times
// 10^d not below 1e18).
field_text decimal_text(double value, int decimals);

// Given an astronomical year, a month and a day, returns the ISO 8601 date
// "YYYY-MM-DD": the year with at least four digits and a minus sign before
// year 0 (year -43 is "-0043").
field_text iso_date_text(std::int32_t year, std::int32_t month, std::int32_t day);

// Given a time, returns "HH:MM.M", or "HH:MM" when whole is true.
field_text clock_text(std::int32_t hour, std::int32_t minute, std::int32_t tenths, bool whole);

// Given an offset from UT in minutes, returns "+HH:MM" or "-HH:MM".
field_text offset_text(std::int32_t offset_minutes);

// "Mon" ... "Sun" for weekdays 0 to 6.
std::string_view weekday_name(std::int32_t weekday);

// The name of Hijri month 1 (Muharram) to 12 (Dhu al-Hijjah).
std::string_view hijri_month_name(std::int32_t month);
