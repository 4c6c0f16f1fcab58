// The Moon's lit shape as drawn for a phase: the bright part of its disc,
// seen from the Earth with north up, worked out from the Moon's elongation
// (its angle east of the Sun along the ecliptic), and its SVG outline.
#pragma once

#include <string>

namespace table {

// The disc's lit part: half of the disc bounded by the bright limb, joined
// to (crescent) or cut by (gibbous) half an ellipse, the terminator, whose
// half-width is the radius times |cos E|. Its area is the illuminated
// fraction (1 - cos E) / 2 of the disc: 0 at New Moon, 1/2 at the quarters,
// 1 at Full Moon (the phase angle taken as 180 degrees less E, as an
// almanac's disc of phases draws it).
struct lit_shape {
    double lit_fraction;      // (1 - cos E) / 2, 0 to 1
    bool lit_limb_east;       // the bright limb on the left (east, waning: E past 180), else on the right
    double terminator_ratio;  // the terminator's half-width over the radius, |cos E|, 0 to 1
    bool terminator_bulges_lit;  // crescent (cos E > 0): the terminator bows toward the bright limb
};

// Given the elongation E in degrees (any finite value; 0 New Moon, 90 First
// Quarter, 180 Full Moon, 270 Last Quarter), returns the lit shape.
lit_shape lit_shape_of(double elongation);


// Given the centre (cx, cy) and radius r of a disc in the picture's units
// (y downwards) and a shape, returns the SVG path data of its lit part, two
// elliptical arcs from the disc's top to its bottom and back; empty when
// nothing is lit. Coordinates to a hundredth.
std::string lit_path(double cx, double cy, double r, const lit_shape& shape);

} // namespace table
