// The kinds of eclipse a table is limited to: the list as typed, and which
// classes each kind keeps.
#include "rows/eclipse_kinds.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using ephemeris::eclipse_class;
using rows::eclipse_kind;
using rows::eclipse_kinds;
using rows::kinds_of;

rows::eclipse_kinds set_of(std::initializer_list<rows::eclipse_kind> kinds)
{
    rows::eclipse_kinds set;
    for (rows::eclipse_kind k : kinds) {
        set.bits = static_cast<std::uint8_t>(set.bits | rows::kinds_of(k).bits);
    }
    return set;
}

struct list_case {
    std::string_view list;
    bool read;
    rows::eclipse_kinds kinds;
    std::string_view item;  // the item refused
};

TEST(EclipseKinds, ListsAsTyped)
{
    const list_case cases[] = {
        {"total", true, set_of({rows::eclipse_kind::total}), ""},
        {"annular", true, set_of({rows::eclipse_kind::annular}), ""},
        {"partial", true, set_of({rows::eclipse_kind::partial}), ""},
        {"penumbral", true, set_of({rows::eclipse_kind::penumbral}), ""},
        {"possible", true, set_of({rows::eclipse_kind::possible}), ""},
        {"total,annular", true, set_of({rows::eclipse_kind::total, rows::eclipse_kind::annular}), ""},
        {"penumbral,total,penumbral", true, set_of({rows::eclipse_kind::penumbral, rows::eclipse_kind::total}), ""},
        {"total,annular,partial,penumbral,possible", true, rows::every_eclipse_kind, ""},
        {"", false, {}, ""},
        {"total,", false, {}, ""},
        {",total", false, {}, ""},
        {"total,,annular", false, {}, ""},
        {"Total", false, {}, "Total"},
        {"tot", false, {}, "tot"},
        {"total ", false, {}, "total "},
        {"annular,hybrid,total", false, {}, "hybrid"},
        {"partial/total", false, {}, "partial/total"},
    };
    for (const list_case& c : cases) {
        const rows::kinds_reading got = rows::read_eclipse_kinds(c.list);
        EXPECT_EQ(got.read, c.read) << c.list;
        EXPECT_EQ(got.kinds, c.kinds) << c.list;
        EXPECT_EQ(got.item, c.item) << c.list;
    }
    EXPECT_EQ(rows::unknown_kind_text("'hybrid'"),
              "unknown eclipse kind 'hybrid' (the kinds are total, annular, partial, penumbral, possible)");
}

struct class_case {
    ephemeris::phase_index phase;
    eclipse_class c;
    rows::eclipse_kinds named;  // exactly the kinds that keep it
};

TEST(EclipseKinds, ClassesKeptByEachKind)
{
    constexpr ephemeris::phase_index new_moon = ephemeris::phase_index::new_moon;
    constexpr ephemeris::phase_index full_moon = ephemeris::phase_index::full_moon;
    const class_case cases[] = {
        {new_moon, eclipse_class::none, {}},
        {full_moon, eclipse_class::none, {}},
        // A possible eclipse is kept by the kind it would be.
        {new_moon, eclipse_class::possible, set_of({rows::eclipse_kind::possible, rows::eclipse_kind::partial})},
        {full_moon, eclipse_class::possible, set_of({rows::eclipse_kind::possible, rows::eclipse_kind::penumbral})},
        {full_moon, eclipse_class::penumbral, set_of({rows::eclipse_kind::penumbral})},
        {full_moon, eclipse_class::penumbral_partial, set_of({rows::eclipse_kind::penumbral, rows::eclipse_kind::partial})},
        {full_moon, eclipse_class::partial, set_of({rows::eclipse_kind::partial})},
        {new_moon, eclipse_class::partial, set_of({rows::eclipse_kind::partial})},
        {full_moon, eclipse_class::partial_total, set_of({rows::eclipse_kind::partial, rows::eclipse_kind::total})},
        {new_moon, eclipse_class::total, set_of({rows::eclipse_kind::total})},
        {new_moon, eclipse_class::partial_annular, set_of({rows::eclipse_kind::partial, rows::eclipse_kind::annular})},
        {new_moon, eclipse_class::annular, set_of({rows::eclipse_kind::annular})},
        {new_moon, eclipse_class::annular_total, set_of({rows::eclipse_kind::annular, rows::eclipse_kind::total})},
    };
    const rows::eclipse_kind kinds[] = {rows::eclipse_kind::total, rows::eclipse_kind::annular, rows::eclipse_kind::partial,
                                  rows::eclipse_kind::penumbral, rows::eclipse_kind::possible};
    for (const class_case& c : cases) {
        const int phase = static_cast<int>(c.phase);
        for (rows::eclipse_kind k : kinds) {
            const bool named = (c.named.bits & rows::kinds_of(k).bits) != 0;
            EXPECT_EQ(rows::class_is_of(rows::kinds_of(k), c.phase, c.c), named)
                << ephemeris::eclipse_text(c.c) << " phase " << phase << " kind " << static_cast<int>(k);
        }
        EXPECT_EQ(rows::class_is_of(rows::every_eclipse_kind, c.phase, c.c), c.c != eclipse_class::none)
            << ephemeris::eclipse_text(c.c);
        EXPECT_FALSE(rows::class_is_of({}, c.phase, c.c));
    }
}

} // namespace
