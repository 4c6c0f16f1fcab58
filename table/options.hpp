// The command line of lunation-table: what to list, in which frame and format.
#pragma once

#include "formats.hpp"
#include "local_time.hpp"
#include "selection.hpp"

#include "time_zone.hpp"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace table {

struct table_request {
    selection chosen;
    time_frame frame;
    table_format format = table_format::text;
    std::shared_ptr<const time_zone> zone;  // the zone that frame.zone points to, when given
    std::uint64_t limit = std::numeric_limits<std::uint64_t>::max();  // rows at most
};

enum class request_kind { table, help, version, usage_error };

// Given the program's arguments (argv[1] to argv[argc - 1]), fills request
// and returns table; or returns help or version when asked; or returns
// usage_error with a one-line message (no program name, no line end) in
// error. Every date, year and number is checked before anything is listed.
request_kind parse_arguments(int argc, const char* const* argv, table_request& request, std::string& error);

// The text of --help.
extern const char* const usage_text;

} // namespace table
