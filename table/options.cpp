#include "options.hpp"

#include "field_text.hpp"

#include "ephemeris/calendar.hpp"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

namespace table {

const char* const usage_text =
    "Usage: lunation-table WHAT [OPTION]...\n"
    "List New and Full Moons with their Goldstine, Islamic, Brown and Dynamical\n"
    "Lunation Numbers, date, time and the Moon's ecliptic longitude.\n"
    "\n"
    "WHAT is one of:\n"
    "  --date DATE[THH:MM]   the lunation whose New Moon is at or before that\n"
    "                        instant and whose next New Moon is after it\n"
    "  --year YEAR           every phase of that year\n"
    "  --from DATE --to DATE every phase from 00:00 of the first day to the end\n"
    "                        of the last\n"
    "  --lunation G[..G2]    lunation G (Goldstine Lunation Number), or G to G2\n"
    "\n"
    "Options:\n"
    "  --count N             N lunations from the one of --date or --lunation G\n"
    "  --phase new|full|both which phases to list (default both)\n"
    "  --eclipses            only the phases that show an eclipse (possible included)\n"
    "  --calendar auto|julian|gregorian\n"
    "                        calendar of dates typed and printed (default auto:\n"
    "                        Julian before the Gregorian reform of October 1582)\n"
    "  --offset +HH:MM|-HH:MM\n"
    "                        dates and times in UT plus that offset (default +00:00)\n"
    "  --babylon             Babylon civil time (UT+03:00), the Julian calendar\n"
    "                        throughout and times to the whole minute\n"
    "  --format text|csv|json\n"
    "                        aligned text (default), CSV with a header line, or\n"
    "                        JSON Lines (one object per phase)\n"
    "  -h, --help            show this help and exit\n"
    "  --version             show the version and exit\n"
    "\n"
    "DATE is YYYY-MM-DD with astronomical years of at least four digits: 0000 is\n"
    "1 BC, -0043 is 44 BC. Years from -50000 to 50000 are accepted.\n"
    "\n"
    "Examples:\n"
    "  lunation-table --date 2000-01-06\n"
    "  lunation-table --year 1000 --phase full\n"
    "  lunation-table --lunation 37105 --count 12 --format csv\n"
    "  lunation-table --year -567 --eclipses\n"
    "\n"
    "Exit status: 0 on success, 1 when the table could not be written, 2 for a\n"
    "wrong command line.\n";

namespace {

constexpr std::int64_t earliest_year = -50000;
constexpr std::int64_t latest_year = 50000;
constexpr std::uint64_t most_lunations = std::uint64_t{1} << 32;  // every 32-bit number once
constexpr std::int32_t largest_offset = 23 * 60 + 59;             // minutes

struct typed_date {
    std::int64_t year;
    std::int32_t month;
    std::int32_t day;
    bool has_time;
    std::int32_t hour;
    std::int32_t minute;
};

// Options as they were typed, before they are checked against one another.
struct typed_options {
    const char* date = nullptr;
    const char* year = nullptr;
    const char* from = nullptr;
    const char* to = nullptr;
    const char* lunation = nullptr;
    const char* count = nullptr;
    const char* phase = nullptr;
    const char* calendar = nullptr;
    const char* offset = nullptr;
    const char* format = nullptr;
    bool babylon = false;
    bool eclipses = false;
};

std::string quoted(std::string_view text)
{
    std::string result(1, '\'');
    result.append(text);
    result.push_back('\'');
    return result;
}

// Reads a whole number: an optional sign and at least one digit, nothing
// else. False when it is malformed or does not fit in 64 bits.
bool read_whole_number(std::string_view text, std::int64_t& value)
{
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return false;
        }
    }
    if (text.empty()) {
        return false;
    }
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    return problem == std::errc{} && end == text.data() + text.size();
}

// Reads exactly n digits at the front of text.
bool read_digits(std::string_view& text, std::size_t n, std::int32_t& value)
{
    if (text.size() < n) {
        return false;
    }
    value = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    text.remove_prefix(n);
    return true;
}

bool read_char(std::string_view& text, char c)
{
    if (text.empty() || text.front() != c) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

// Reads [+-]YYYY...-MM-DD[THH:MM] (the year with at least four digits).
bool read_iso_date(std::string_view text, typed_date& date)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::size_t year_digits = 0;
    while (year_digits < text.size() && text[year_digits] >= '0' && text[year_digits] <= '9') {
        ++year_digits;
    }
    if (year_digits < 4 || year_digits > 12) {
        return false;
    }
    std::int64_t year = 0;
    for (std::size_t i = 0; i < year_digits; ++i) {
        year = year * 10 + (text[i] - '0');
    }
    text.remove_prefix(year_digits);
    date.year = negative ? -year : year;
    date.has_time = false;
    date.hour = 0;
    date.minute = 0;
    if (!read_char(text, '-') || !read_digits(text, 2, date.month) || !read_char(text, '-') ||
        !read_digits(text, 2, date.day)) {
        return false;
    }
    if (text.empty()) {
        return true;
    }
    date.has_time = true;
    return read_char(text, 'T') && read_digits(text, 2, date.hour) && read_char(text, ':') &&
           read_digits(text, 2, date.minute) && text.empty();
}

std::string_view calendar_word(ephemeris::calendar_option option)
{
    switch (option) {
    case ephemeris::calendar_option::automatic: return "auto";
    case ephemeris::calendar_option::julian: return "julian";
    case ephemeris::calendar_option::gregorian: break;
    }
    return "gregorian";
}

constexpr std::string_view month_names[12] = {"January", "February", "March",     "April",   "May",      "June",
                                               "July",    "August",   "September", "October", "November", "December"};

// The year as a date shows it: at least four digits, a minus sign before 0.
std::string iso_year(std::int32_t year)
{
    text_buffer text;
    append_iso_date(text, year, 1, 1);
    return std::string(text.view().substr(0, text.size - 6));
}

std::string year_range_error(std::int64_t year)
{
    return "year out of range: " + std::to_string(year) + " (years from -50000 to 50000 are accepted)";
}

// Checks the date against the calendar and the accepted years; gives the
// Julian Day (UT) of its instant, or an error.
bool instant_of(const typed_date& date, std::string_view text, const time_frame& frame, double& julian_day,
                std::string& error)
{
    if (date.year < earliest_year || date.year > latest_year) {
        error = year_range_error(date.year);
        return false;
    }
    const auto year = static_cast<std::int32_t>(date.year);
    if (!ephemeris::calendar_date_exists(year, date.month, date.day, frame.option)) {
        error = "no such date in the " + std::string(calendar_word(frame.option)) + " calendar: " + std::string(text);
        if (date.month < 1 || date.month > 12) {
            error += " (there are 12 months)";
        } else if (ephemeris::dropped_at_reform(year, date.month, date.day, frame.option)) {
            error += " (dropped at the Gregorian reform)";
        } else if (date.day >= 1) {
            const auto calendar = ephemeris::calendar_of_date(year, date.month, 1, frame.option);
            error += " (" + std::string(month_names[date.month - 1]) + " " + iso_year(year) + " has " +
                     std::to_string(ephemeris::days_in_month(year, date.month, calendar)) + " days)";
        }
        return false;
    }
    if (date.hour > 23 || date.minute > 59) {
        error = "no such time of day: " + std::string(text);
        return false;
    }
    const double day = date.day + (date.hour * 60 + date.minute) / 1440.0;
    // The date exists, so only the reform's day after 12h, which is dated
    // 15 October, has no instant.
    const std::optional<double> local = ephemeris::calendar_to_jd(year, date.month, day, frame.option);
    if (!local) {
        error = "no such time in the auto calendar: " + std::string(text) +
                " (from 12:00 the day of the Gregorian reform is dated 1582-10-15)";
        return false;
    }
    julian_day = *local - offset_in_days(frame.offset_minutes);
    return true;
}

bool read_lunation(std::string_view text, std::int32_t& g)
{
    std::int64_t value = 0;
    if (!read_whole_number(text, value) || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    g = static_cast<std::int32_t>(value);
    return true;
}

bool read_offset(std::string_view text, std::int32_t& minutes)
{
    if (text.empty() || (text.front() != '+' && text.front() != '-')) {
        return false;
    }
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    std::int32_t hours = 0;
    std::int32_t rest = 0;
    if (!read_digits(text, 2, hours) || !read_char(text, ':') || !read_digits(text, 2, rest) || !text.empty() ||
        rest > 59 || hours * 60 + rest > largest_offset) {
        return false;
    }
    minutes = negative ? -(hours * 60 + rest) : hours * 60 + rest;
    return true;
}

// Takes the option at argv[i] (and its argument); false with an error when
// it is unknown, repeated or lacks its argument.
bool take_option(int argc, const char* const* argv, int& i, typed_options& typed, std::string& error,
                 request_kind& asked)
{
    std::string_view word = argv[i];
    const char* inline_value = nullptr;
    std::string name(word);
    if (const auto equals = word.find('='); word.starts_with("--") && equals != std::string_view::npos) {
        name = std::string(word.substr(0, equals));
        inline_value = argv[i] + equals + 1;
    }
    if (name == "--help" || name == "-h" || name == "--version" || name == "--babylon" || name == "--eclipses") {
        if (inline_value != nullptr) {
            error = "option " + name + " takes no argument";
            return false;
        }
        if (name == "--babylon" || name == "--eclipses") {
            bool& flag = name == "--babylon" ? typed.babylon : typed.eclipses;
            if (flag) {
                error = "option " + name + " given twice";
                return false;
            }
            flag = true;
        } else if (asked == request_kind::table) {
            asked = name == "--version" ? request_kind::version : request_kind::help;
        }
        return true;
    }
    struct slot {
        std::string_view name;
        const char* typed_options::*field;
    };
    static constexpr slot slots[] = {
        {"--date", &typed_options::date},         {"--year", &typed_options::year},
        {"--from", &typed_options::from},         {"--to", &typed_options::to},
        {"--lunation", &typed_options::lunation}, {"--count", &typed_options::count},
        {"--phase", &typed_options::phase},       {"--calendar", &typed_options::calendar},
        {"--offset", &typed_options::offset},     {"--format", &typed_options::format},
    };
    for (const slot& s : slots) {
        if (name != s.name) {
            continue;
        }
        const char* value = inline_value;
        if (value == nullptr) {
            // The next argument is the value, whatever it begins with: a
            // date or a year may begin with a minus sign.
            if (i + 1 >= argc) {
                error = "option " + name + " needs an argument";
                return false;
            }
            value = argv[++i];
        }
        if (typed.*s.field != nullptr) {
            error = "option " + name + " given twice";
            return false;
        }
        typed.*s.field = value;
        return true;
    }
    error = word.starts_with("-") ? "unknown option: " + std::string(word)
                                  : "unexpected argument: " + quoted(word);
    return false;
}

bool choose_word(const char* typed, std::string_view what, std::string_view expected,
                 std::initializer_list<std::string_view> words, std::size_t& chosen, std::string& error)
{
    std::size_t n = 0;
    for (std::string_view word : words) {
        if (typed == word) {
            chosen = n;
            return true;
        }
        ++n;
    }
    error = "not a " + std::string(what) + ": " + quoted(typed) + " (expected " + std::string(expected) + ")";
    return false;
}

// Checks the frame options and fills the frame.
bool make_frame(const typed_options& typed, table_request& request, std::string& error)
{
    if (typed.babylon && typed.offset != nullptr) {
        error = "--babylon sets the offset (+03:00): it does not go with --offset";
        return false;
    }
    if (typed.babylon && typed.calendar != nullptr) {
        error = "--babylon sets the calendar (Julian): it does not go with --calendar";
        return false;
    }
    if (typed.babylon) {
        constexpr std::int32_t babylon_offset = 3 * 60;  // minutes
        request.frame = time_frame{babylon_offset, ephemeris::calendar_option::julian, true};
    }
    std::size_t n = 0;
    if (typed.calendar != nullptr) {
        if (!choose_word(typed.calendar, "calendar", "auto, julian or gregorian", {"auto", "julian", "gregorian"}, n,
                         error)) {
            return false;
        }
        constexpr ephemeris::calendar_option options[] = {ephemeris::calendar_option::automatic,
                                                          ephemeris::calendar_option::julian,
                                                          ephemeris::calendar_option::gregorian};
        request.frame.option = options[n];
    }
    if (typed.offset != nullptr && !read_offset(typed.offset, request.frame.offset_minutes)) {
        error = "not an offset: " + quoted(typed.offset) + " (expected +HH:MM or -HH:MM, at most 23:59)";
        return false;
    }
    if (typed.format != nullptr) {
        if (!choose_word(typed.format, "format", "text, csv or json", {"text", "csv", "json"}, n, error)) {
            return false;
        }
        constexpr table_format formats[] = {table_format::text, table_format::csv, table_format::json};
        request.format = formats[n];
    }
    request.chosen.phases = phase_choice::both;
    if (typed.phase != nullptr) {
        if (!choose_word(typed.phase, "phase", "new, full or both", {"new", "full", "both"}, n, error)) {
            return false;
        }
        constexpr phase_choice phases[] = {phase_choice::new_moon, phase_choice::full_moon, phase_choice::both};
        request.chosen.phases = phases[n];
    }
    return true;
}

bool read_date_option(const char* text, std::string_view name, bool time_allowed, const time_frame& frame,
                      typed_date& date, double& julian_day, std::string& error)
{
    date = typed_date{};
    if (!read_iso_date(text, date) || (date.has_time && !time_allowed)) {
        error = "not a date: " + quoted(text) + " for " + std::string(name) +
                (time_allowed ? " (expected YYYY-MM-DD or YYYY-MM-DDTHH:MM)" : " (expected YYYY-MM-DD)");
        return false;
    }
    return instant_of(date, text, frame, julian_day, error);
}

// Checks what to list and fills the selection.
bool make_selection(const typed_options& typed, table_request& request, std::string& error)
{
    const int kinds = (typed.date != nullptr) + (typed.year != nullptr) +
                      (typed.from != nullptr || typed.to != nullptr) + (typed.lunation != nullptr);
    if (kinds == 0) {
        error = "nothing to list: give --date, --year, --from and --to, or --lunation";
        return false;
    }
    if (kinds > 1) {
        error = "give only one of --date, --year, --from and --to, and --lunation";
        return false;
    }
    const phase_choice phases = request.chosen.phases;
    std::uint64_t count = 1;
    bool single_lunation = typed.date != nullptr;
    std::int32_t first = 0;
    std::int32_t last = 0;
    if (typed.lunation != nullptr) {
        const std::string_view text = typed.lunation;
        const std::size_t dots = text.find("..");
        const bool range = dots != std::string_view::npos;
        if (!read_lunation(text.substr(0, dots), first) || (range && !read_lunation(text.substr(dots + 2), last))) {
            error = "not a lunation number: " + quoted(text) +
                    " (expected G or G1..G2, whole numbers from -2147483648 to 2147483647)";
            return false;
        }
        if (range && last < first) {
            error = "the lunation range ends before it starts: " + std::string(text);
            return false;
        }
        single_lunation = !range;
        if (range) {
            count = static_cast<std::uint64_t>(std::int64_t{last} - first) + 1;
        }
    }
    if (typed.count != nullptr) {
        std::int64_t n = 0;
        if (!single_lunation) {
            error = "--count goes with --date or a single --lunation";
            return false;
        }
        if (!read_whole_number(typed.count, n) || n < 1 || static_cast<std::uint64_t>(n) > most_lunations) {
            error = "not a count: " + quoted(typed.count) + " (expected a whole number from 1 to 4294967296)";
            return false;
        }
        count = static_cast<std::uint64_t>(n);
    }
    if (typed.lunation != nullptr) {
        request.chosen = run_selection(lunation_run{first, count}, phases);
        return true;
    }
    if (typed.date != nullptr) {
        double instant = 0.0;
        typed_date date{};
        if (!read_date_option(typed.date, "--date", true, request.frame, date, instant, error)) {
            return false;
        }
        request.chosen = run_selection(lunation_run{lunation_at(instant), count}, phases);
        return true;
    }
    double start = 0.0;
    double end = 0.0;
    const ephemeris::calendar_option option = request.frame.option;
    std::int64_t first_day = 0;
    std::int64_t last_day = 0;
    if (typed.year != nullptr) {
        std::int64_t year = 0;
        if (!read_whole_number(typed.year, year)) {
            error = "not a year: " + quoted(typed.year) + " (expected a whole number, 0 for 1 BC)";
            return false;
        }
        if (year < earliest_year || year > latest_year) {
            error = year_range_error(year);
            return false;
        }
        const double shift = offset_in_days(request.frame.offset_minutes);
        const auto y = static_cast<std::int32_t>(year);
        // 1 January exists in every year and calendar.
        start = ephemeris::calendar_to_jd(y, 1, 1.0, option).value_or(0.0) - shift;
        end = ephemeris::calendar_to_jd(y + 1, 1, 1.0, option).value_or(0.0) - shift;
        first_day = day_key(y, 1, 1, option);
        last_day = day_key(y, 12, 31, option);
    } else {
        if (typed.from == nullptr || typed.to == nullptr) {
            error = typed.from == nullptr ? "--to needs --from" : "--from needs --to";
            return false;
        }
        typed_date from{};
        typed_date to{};
        if (!read_date_option(typed.from, "--from", false, request.frame, from, start, error) ||
            !read_date_option(typed.to, "--to", false, request.frame, to, end, error)) {
            return false;
        }
        // Both years are accepted ones, so they fit in 32 bits.
        first_day = day_key(static_cast<std::int32_t>(from.year), from.month, from.day, option);
        last_day = day_key(static_cast<std::int32_t>(to.year), to.month, to.day, option);
        if (end < start) {
            error = "--to is before --from: " + std::string(typed.to) + " < " + std::string(typed.from);
            return false;
        }
        end += 1.0;  // up to the end of the last day
    }
    request.chosen = span_selection(day_span{start, end, first_day, last_day}, phases);
    return true;
}

} // namespace

request_kind parse_arguments(int argc, const char* const* argv, table_request& request, std::string& error)
{
    typed_options typed;
    request_kind asked = request_kind::table;
    for (int i = 1; i < argc; ++i) {
        if (!take_option(argc, argv, i, typed, error, asked)) {
            return request_kind::usage_error;
        }
    }
    if (asked != request_kind::table) {
        return asked;
    }
    request = table_request{};
    if (!make_frame(typed, request, error) || !make_selection(typed, request, error)) {
        return request_kind::usage_error;
    }
    request.chosen.eclipses_only = typed.eclipses;
    return request_kind::table;
}

} // namespace table
