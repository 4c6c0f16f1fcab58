#include "rows/evening_times.hpp"

#include "civil_time/time_zone.hpp"

namespace rows {
namespace {

std::int32_t zone_offset_seconds(const void* zone, double julian_day)
{
    return civil_time::offset_at(*static_cast<const civil_time::time_zone*>(zone), julian_day).seconds;
}

} // namespace

evening_times evening_times_of(const ephemeris::evening_settings& settings, const civil_time::time_frame& clock)
{
    evening_times times{};
    times.has_sunset = settings.sunset.found;
    times.has_moonset = settings.moonset.found;  // searched only where the Sun sets
    if (times.has_sunset) {
        times.sunset = civil_time::local_time_of(settings.sunset.julian_day, clock);
    }
    if (times.has_moonset) {
        times.moonset = civil_time::local_time_of(settings.moonset.julian_day, clock);
    }
    return times;
}

ephemeris::civil_clock civil_clock_of(const civil_time::time_frame& frame)
{
    if (frame.zone != nullptr) {
        return ephemeris::civil_clock{ephemeris::clock_kind::zone, 0, zone_offset_seconds, frame.zone};
    }
    return ephemeris::civil_clock{ephemeris::clock_kind::fixed_offset, frame.offset_minutes, nullptr, nullptr};
}

std::int32_t evening_offset_seconds(const evening_times& times, ephemeris::day_number date,
                                    const civil_time::time_frame& frame)
{
    if (times.has_sunset) {
        return times.sunset.offset_seconds;
    }
    return civil_time::local_time_of(ephemeris::noon_of(date), frame).offset_seconds;
}

} // namespace rows
