// The modern ephemeris's New Moons and solar terms, in UT, for the studies
// that set the library's beside them: astronomia's closed-form New Moons
// (J. Meeus, Astronomical Algorithms, 2nd ed., chapter 49) and its apparent
// Sun from VSOP87 with nutation and aberration (chapter 25), both in TT and
// made UT with its deltaT.
import * as moonphase from 'astronomia/moonphase';
import * as solar from 'astronomia/solar';
import * as deltat from 'astronomia/deltat';
import { Planet } from 'astronomia/planetposition';
import vsop87Bearth from 'astronomia/data/vsop87Bearth';

const earth = new Planet(vsop87Bearth);
const lunationsPerYear = 12.3685;  // Meeus eq. 49.2
const meanNewMoonK0 = 2451550.09766;
const synodicMonth = 29.530588861;
const marchEquinox2000 = 2451623.80984;  // JD (TT) of the mean March equinox of 2000
const tropicalYear = 365.242374;

export const decimalYear = (jd) => 2000 + (jd - 2451545.0) / 365.25;
const toUt = (jde) => jde - deltat.deltaT(decimalYear(jde)) / 86400;

// The lunation k (from the New Moon of 6 January 2000) whose mean New Moon is
// nearest a Julian Day.
export const lunationNear = (jd) => Math.round((jd - meanNewMoonK0) / synodicMonth);

// The New Moon of lunation k, Julian Day (UT).
export function newMoonUt(k) {
  return toUt(moonphase.newMoon(2000 + k / lunationsPerYear));
}

// The instant (UT) at which the Sun's apparent longitude reaches a value
// (degrees), searched from a Julian Day within a few days of it by Meeus's
// step (eq. 27.1) until a step is below 1e-6 day.
export function solarTermUt(longitudeDegrees, jdGuess) {
  const target = (longitudeDegrees * Math.PI) / 180;
  let jde = jdGuess + deltat.deltaT(decimalYear(jdGuess)) / 86400;
  for (let i = 0; i < 20; i++) {
    const step = 58 * Math.sin(target - solar.apparentVSOP87(earth, jde).lon);
    jde += step;
    if (Math.abs(step) < 1e-6) break;
  }
  return toUt(jde);
}

// The mean instant at which the Sun reaches a longitude (degrees) in a
// Gregorian year, for a first guess: the mean March equinox plus the
// longitude's share of the tropical year.
export function meanTermInstant(year, longitudeDegrees) {
  const share = (((longitudeDegrees % 360) + 360) % 360) / 360;
  return marchEquinox2000 + tropicalYear * (year - 2000 + share);
}
