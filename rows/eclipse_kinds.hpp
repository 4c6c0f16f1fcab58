// The kinds of eclipse a table can be limited to, as a list typed on the
// command line names them, and whether a phase's eclipse class is of one.
#pragma once

#include "ephemeris/eclipse.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace rows {

enum class eclipse_kind : std::uint8_t { total, annular, partial, penumbral, possible };

// A set of kinds, one bit for each.
struct eclipse_kinds {
    std::uint8_t bits = 0;
    bool operator==(const eclipse_kinds&) const = default;
};

// Every kind: what a list-less choice of eclipses keeps.
constexpr eclipse_kinds every_eclipse_kind{0x1f};

// The set holding one kind.
constexpr eclipse_kinds kinds_of(eclipse_kind kind)
{
    return {static_cast<std::uint8_t>(1u << static_cast<unsigned>(kind))};
}

struct kinds_reading {
    bool read;               // false: item names no kind
    eclipse_kinds kinds;     // read: the kinds named
    std::string_view item;   // not read: the first item that names none (empty for an empty item)
};

// Given a list KIND[,KIND]... of the names "total", "annular", "partial",
// "penumbral" and "possible" (exactly so spelt; a kind may come twice),
// returns the set named, or the first item that is not a name (an empty
// list, or an empty item between commas, fails with an empty item).
kinds_reading read_eclipse_kinds(std::string_view list);

// The refusal of an item, quoted as the caller quotes it: "unknown eclipse
// kind ITEM (the kinds are total, annular, partial, penumbral, possible)".
std::string unknown_kind_text(std::string_view quoted_item);

// Given a set of kinds, a phase and the class of its eclipse, returns whether
// the class names a kind of the set. An undecided class names both its kinds
// (partial/total is partial and total; penumbral/partial, partial/annular
// and annular/total likewise); possible names possible and the kind that the
// eclipse is if there is one: partial at a New Moon, penumbral at a Full
// Moon; none names no kind.
bool class_is_of(eclipse_kinds kinds, ephemeris::phase_index phase, ephemeris::eclipse_class c);

} // namespace rows
