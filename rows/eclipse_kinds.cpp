#include "rows/eclipse_kinds.hpp"

namespace rows {

namespace {

struct kind_name {
    std::string_view name;
    eclipse_kind kind;
};

constexpr kind_name kind_names[] = {{"total", eclipse_kind::total},
                                    {"annular", eclipse_kind::annular},
                                    {"partial", eclipse_kind::partial},
                                    {"penumbral", eclipse_kind::penumbral},
                                    {"possible", eclipse_kind::possible}};

constexpr eclipse_kinds both(eclipse_kind a, eclipse_kind b)
{
    return {static_cast<std::uint8_t>(kinds_of(a).bits | kinds_of(b).bits)};
}

// The kinds that a class of the phase names.
eclipse_kinds kinds_named_by(ephemeris::phase_index phase, ephemeris::eclipse_class c)
{
    using ephemeris::eclipse_class;
    switch (c) {
    case eclipse_class::none:
        return {};
    case eclipse_class::possible:
        // A solar eclipse that may be is partial if it is; a lunar one
        // penumbral.
        return both(eclipse_kind::possible, phase == ephemeris::phase_index::new_moon ? eclipse_kind::partial
                                                                                       : eclipse_kind::penumbral);
    case eclipse_class::penumbral:
        return kinds_of(eclipse_kind::penumbral);
    case eclipse_class::penumbral_partial:
        return both(eclipse_kind::penumbral, eclipse_kind::partial);
    case eclipse_class::partial:
        return kinds_of(eclipse_kind::partial);
    case eclipse_class::partial_total:
        return both(eclipse_kind::partial, eclipse_kind::total);
    case eclipse_class::total:
        return kinds_of(eclipse_kind::total);
    case eclipse_class::partial_annular:
        return both(eclipse_kind::partial, eclipse_kind::annular);
    case eclipse_class::annular:
        return kinds_of(eclipse_kind::annular);
    case eclipse_class::annular_total:
        return both(eclipse_kind::annular, eclipse_kind::total);
    }
    return {};
}

} // namespace

kinds_reading read_eclipse_kinds(std::string_view list)
{
    eclipse_kinds kinds;
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        bool known = false;
        for (const kind_name& k : kind_names) {
            if (item == k.name) {
                kinds.bits = static_cast<std::uint8_t>(kinds.bits | kinds_of(k.kind).bits);
                known = true;
            }
        }
        if (!known) {
            return {false, {}, item};
        }
        if (comma == std::string_view::npos) {
            return {true, kinds, {}};
        }
        list.remove_prefix(comma + 1);
    }
}

std::string unknown_kind_text(std::string_view quoted_item)
{
    std::string text = "unknown eclipse kind ";
    text += quoted_item;
    text += " (the kinds are total, annular, partial, penumbral, possible)";
    return text;
}

bool class_is_of(eclipse_kinds kinds, ephemeris::phase_index phase, ephemeris::eclipse_class c)
{
    return (kinds_named_by(phase, c).bits & kinds.bits) != 0;
}

} // namespace rows
