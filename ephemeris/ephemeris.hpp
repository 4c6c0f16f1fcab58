// The lunar ephemeris: true longitudes of Sun and Moon, the instants of New
// and Full Moon, the eclipses at them, and calendar dates of Julian Days.
// Plain functions over numbers; nothing is allocated and no state lasts
// between calls.
#pragma once

#include "calendar.hpp"
#include "eclipse.hpp"
#include "solver.hpp"
#include "theory.hpp"
