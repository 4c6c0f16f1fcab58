// The built lunation-table's table of solar terms: exact bytes of its
// output in each format and zone, and its refusals.
#include "run_program.hpp"
#include "table_cases.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using table_cases::expect_refused;
using table_cases::expect_written;
using table_cases::output_case;
using table_cases::refusal_case;

class TermRows : public testing::TestWithParam<output_case> {};

TEST_P(TermRows, AreTheSunsLongitudesOfTheSpan)
{
    expect_written(GetParam());
}

// The equinoxes and solstices of 2024 by the U.S. Naval Observatory
// (aa.usno.navy.mil, "Earth's Seasons"): 2024-03-20 03:06 UT, 06-20 20:51,
// 09-22 12:44 and 12-21 09:21. The theory's Sun gives them 2.4, 2.5, 7.8 and
// 7.4 minutes early, within its measured error (tools/accuracy/results/
// solar-terms.md: -14.1 to +9.7 minutes over 1900-2100). The bytes are the
// program's.
INSTANTIATE_TEST_SUITE_P(
    Formats, TermRows,
    testing::Values(
        output_case{"--solar-terms --year 2024 --format csv",
        "longitude,name,major,julian_day,calendar,date,weekday,time,utc_offset,chinese\n"
        "285,Xiaohan (Minor Cold),false,2460315.363532,gregorian,2024-01-05,Fri,20:43.5,+00:00,小寒\n"
        "300,Dahan (Major Cold),true,2460330.087407,gregorian,2024-01-20,Sat,14:05.9,+00:00,大寒\n"
        "315,Lichun (Start of Spring),false,2460344.847500,gregorian,2024-02-04,Sun,08:20.4,+00:00,立春\n"
        "330,Yushui (Rain Water),true,2460359.674225,gregorian,2024-02-19,Mon,04:10.9,+00:00,雨水\n"
        "345,Jingzhe (Awakening of Insects),false,2460374.593999,gregorian,2024-03-05,Tue,02:15.4,+00:00,惊蛰\n"
        "0,Chunfen (Spring Equinox),true,2460389.627516,gregorian,2024-03-20,Wed,03:03.6,+00:00,春分\n"
        "15,Qingming (Clear and Bright),false,2460404.788260,gregorian,2024-04-04,Thu,06:55.1,+00:00,清明\n"
        "30,Guyu (Grain Rain),true,2460420.081348,gregorian,2024-04-19,Fri,13:57.1,+00:00,谷雨\n"
        "45,Lixia (Start of Summer),false,2460435.502861,gregorian,2024-05-05,Sun,00:04.1,+00:00,立夏\n"
        "60,Xiaoman (Grain Full),true,2460451.039782,gregorian,2024-05-20,Mon,12:57.3,+00:00,小满\n"
        "75,Mangzhong (Grain in Ear),false,2460466.670663,gregorian,2024-06-05,Wed,04:05.8,+00:00,芒种\n"
        "90,Xiazhi (Summer Solstice),true,2460482.367028,gregorian,2024-06-20,Thu,20:48.5,+00:00,夏至\n"
        "105,Xiaoshu (Minor Heat),false,2460498.095421,gregorian,2024-07-06,Sat,14:17.4,+00:00,小暑\n"
        "120,Dashu (Major Heat),true,2460513.819917,gregorian,2024-07-22,Mon,07:40.7,+00:00,大暑\n"
        "135,Liqiu (Start of Autumn),false,2460529.504853,gregorian,2024-08-07,Wed,00:07.0,+00:00,立秋\n"
        "150,Chushu (End of Heat),true,2460545.117573,gregorian,2024-08-22,Thu,14:49.3,+00:00,处暑\n"
        "165,Bailu (White Dew),false,2460560.630910,gregorian,2024-09-07,Sat,03:08.5,+00:00,白露\n"
        "180,Qiufen (Autumn Equinox),true,2460576.025137,gregorian,2024-09-22,Sun,12:36.2,+00:00,秋分\n"
        "195,Hanlu (Cold Dew),false,2460591.289205,gregorian,2024-10-07,Mon,18:56.5,+00:00,寒露\n"
        "210,Shuangjiang (Frost's Descent),true,2460606.421224,gregorian,2024-10-22,Tue,22:06.6,+00:00,霜降\n"
        "225,Lidong (Start of Winter),false,2460621.428250,gregorian,2024-11-06,Wed,22:16.7,+00:00,立冬\n"
        "240,Xiaoxue (Minor Snow),true,2460636.325491,gregorian,2024-11-21,Thu,19:48.7,+00:00,小雪\n"
        "255,Daxue (Major Snow),false,2460651.135065,gregorian,2024-12-06,Fri,15:14.5,+00:00,大雪\n"
        "270,Dongzhi (Winter Solstice),true,2460665.884446,gregorian,2024-12-21,Sat,09:13.6,+00:00,冬至\n"},
        // Shanghai's dates: Xiaohan, 20:43 UT on 5 January, is the 6th there.
        output_case{"--solar-terms --from 2024-01-06 --to 2024-03-20 --zone Asia/Shanghai",
        "Longitude  Term                            Kind       Julian Day  Calendar         Date  Weekday   Time (Asia/Shanghai)  Chinese\n"
        "      285  Xiaohan (Minor Cold)            minor  2460315.363532  Gregorian  2024-01-06  Sat             04:43.5 +08:00  小寒\n"
        "      300  Dahan (Major Cold)              major  2460330.087407  Gregorian  2024-01-20  Sat             22:05.9 +08:00  大寒\n"
        "      315  Lichun (Start of Spring)        minor  2460344.847500  Gregorian  2024-02-04  Sun             16:20.4 +08:00  立春\n"
        "      330  Yushui (Rain Water)             major  2460359.674225  Gregorian  2024-02-19  Mon             12:10.9 +08:00  雨水\n"
        "      345  Jingzhe (Awakening of Insects)  minor  2460374.593999  Gregorian  2024-03-05  Tue             10:15.4 +08:00  惊蛰\n"
        "        0  Chunfen (Spring Equinox)        major  2460389.627516  Gregorian  2024-03-20  Wed             11:03.6 +08:00  春分\n"},
        // The Julian calendar's 1 January 2024 is the Gregorian 14th: Xiaohan
        // (5 January) is not in its year; --limit keeps the first two rows.
        output_case{"--so --year 2024 --format json --limit 2 --calendar julian",
        "{\"longitude\":300,\"name\":\"Dahan (Major Cold)\",\"major\":true,\"julian_day\":2460330.087407,\"calendar\":\"julian\",\"date\":\"2024-01-07\",\"weekday\":\"Sat\",\"time\":\"14:05.9\",\"utc_offset\":\"+00:00\",\"chinese\":\"大寒\"}\n"
        "{\"longitude\":315,\"name\":\"Lichun (Start of Spring)\",\"major\":false,\"julian_day\":2460344.847500,\"calendar\":\"julian\",\"date\":\"2024-01-22\",\"weekday\":\"Sun\",\"time\":\"08:20.4\",\"utc_offset\":\"+00:00\",\"chinese\":\"立春\"}\n"},
        // The Julian 23 December 2024 is the Gregorian 5 January 2025: the
        // Julian year holds the first term of the next Gregorian one.
        output_case{"--solar-terms --from 2024-12-20 --to 2024-12-31 --calendar julian --format csv",
                    "longitude,name,major,julian_day,calendar,date,weekday,time,utc_offset,chinese\n"
                    "285,Xiaohan (Minor Cold),false,2460680.604696,julian,2024-12-23,Sun,02:30.8,+00:00,小寒\n"},
        // The first year: Xiaohan of 1066 is 30 December 1065 in the Julian
        // calendar, before the span.
        output_case{"--solar-terms --from 1066-01-01 --to 1066-01-31 --calendar julian --format csv",
        "longitude,name,major,julian_day,calendar,date,weekday,time,utc_offset,chinese\n"
        "300,Dahan (Major Cold),true,2110427.489159,julian,1066-01-13,Fri,23:44.4,+00:00,大寒\n"
        "315,Lichun (Start of Spring),false,2110442.314561,julian,1066-01-28,Sat,19:33.0,+00:00,立春\n"},
        // The last: the Julian December of 3843 holds only terms of the
        // Gregorian 3844, which are not measured and not listed.
        output_case{"--solar-terms --from 3843-12-01 --to 3843-12-31 --calendar julian --format csv",
                    "longitude,name,major,julian_day,calendar,date,weekday,time,utc_offset,chinese\n"}));

class TermRefusals : public testing::TestWithParam<refusal_case> {};

TEST_P(TermRefusals, NameTheProblemWithStatusTwoAndNoOutput)
{
    expect_refused(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    UsageErrors, TermRefusals,
    testing::Values(
        refusal_case{"--solar-terms --year 1065",
                     "year out of range for --solar-terms: 1065 (years from 1066 to 3843 are accepted)"},
        refusal_case{"--solar-terms --year 3844 --format ics",
                     "year out of range for --solar-terms: 3844 (years from 1066 to 3843 are accepted)"},
        refusal_case{"--solar-terms --from 2024-01-01 --to 3844-01-01",
                     "year out of range for --solar-terms: 3844 (years from 1066 to 3843 are accepted)"},
        refusal_case{"--solar-terms --lunation 37402",
                     "--solar-terms lists the terms of --year or --from/--to: it does not go with --lunation"},
        refusal_case{"--solar-terms --year 2024 --month-start umm-al-qura",
                     "--solar-terms lists the terms of --year or --from/--to: it does not go with --month-start"},
        refusal_case{"--evening 2024-03-10 --at 0,0 --solar-terms",
                     "--solar-terms lists the terms of --year or --from/--to: it does not go with --evening"},
        refusal_case{"--solar-terms --year 2024 --eclipses",
                     "--solar-terms lists the terms of --year or --from/--to: it does not go with --eclipses"},
        refusal_case{"--solar-terms", "--solar-terms needs --year or --from (and --to)"},
        refusal_case{"--solar-terms --year 2024 --to 2024-12-31",
                     "give only one of --year and --from (and --to) with --solar-terms"},
        refusal_case{"--solar-terms --year 2024 --format xml",
                     "not a format: 'xml' (expected text, csv, json, ics or svg)"}));

} // namespace
