// An independent Chinese, Korean and Vietnamese calendar from a modern
// ephemeris, and the library's months set beside it.
//
// The rule, written afresh from the modern sky (modern_sky.mjs): day 1 of a
// month is the date of its New Moon at the calendar's meridian; the month
// whose days hold the winter solstice (270 degrees) is month 11; from one
// month 11 to the next, when 13 months lie between, the first after month 11
// with no major term (a multiple of 30 degrees) on any of its dates is the
// leap month and takes the number of the month before. The meridians by era:
// China at Beijing's mean time (116 deg 25' E) before 1929 and UTC+8 from
// 1929; Korea at UTC+8 through 1913 and UTC+9 from 1914; Vietnam at UTC+8
// before 1968 and UTC+7 from 1968 (an instant takes the meridian of the era
// it falls in).
//
// Writes results/lunisolar-months.csv (every month of the lunar years 1900
// to 2100 of each calendar, by the modern sky: the reference that
// tests/lunisolar_reference_check.py holds the library to) and, given the
// built lunisolar_print, results/lunisolar-study.md (the library's months
// against the reference: equal, flagged, and every month that differs).
// Exits with 1 when a month differs unflagged or with another other day 1,
// when more than 3% are flagged, or when a leap month differs: China's of
// 1917 and 1922 do (tests/lunisolar_reference_check.py names them).
//
// Usage, after the tests are built and `npm ci` in this folder:
//   node lunisolar.mjs [path/to/lunisolar_print]   (default ../../build/tests/lunisolar_print)
import { spawnSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';
import { lunationNear, meanTermInstant, newMoonUt, solarTermUt } from './modern_sky.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const executable = path.resolve(process.argv[2] ?? path.join(here, '../../build/tests/lunisolar_print'));
const first = 1900;
const last = 2100;
const flaggedShareAllowed = 0.03;

function fail(message) {
  process.stderr.write(`lunisolar.mjs: ${message}\n`);
  process.exit(1);
}

// Julian Day of 0h UTC of a Gregorian date.
const jdOf = (y, m, d) => Date.UTC(y, m - 1, d) / 86400000 + 2440587.5;
const hours = (h) => h / 24;

// The meridian's offset from UT, days, at an instant (JD UT): the era
// changes at midnight of 1 January at the meridian before.
const meridians = {
  chinese: (jd) => (jd < jdOf(1929, 1, 1) - hours(8) ? (116 + 25 / 60) / 360 : hours(8)),
  korean: (jd) => (jd < jdOf(1914, 1, 1) - hours(8) ? hours(8) : hours(9)),
  vietnamese: (jd) => (jd < jdOf(1968, 1, 1) - hours(8) ? hours(8) : hours(7)),
};

// The date (its Julian Day Number) of an instant at the meridian, and the
// minutes from the instant to the nearer midnight there (negative: before).
const localDay = (jd, offset) => Math.floor(jd + 0.5 + offset(jd));
function minutesFromMidnight(jd, offset) {
  const fraction = jd + 0.5 + offset(jd) - localDay(jd, offset);
  return (fraction < 0.5 ? fraction : fraction - 1) * 1440;
}
const isoDate = (dayNumber) => new Date((dayNumber - 2440588) * 86400000).toISOString().slice(0, 10);
const isoInstant = (jd) => new Date(Math.round((jd - 2440587.5) * 86400) * 1000).toISOString().slice(0, 19) + 'Z';

// The modern sky from a year before the first lunar year to one after the
// last: every New Moon, every major term, each winter solstice.
const kFirst = lunationNear(jdOf(first - 2, 10, 1));
const kLast = lunationNear(jdOf(last + 2, 4, 1));
const newMoons = new Map();
for (let k = kFirst; k <= kLast; k++) newMoons.set(k, newMoonUt(k));
const majors = [];  // { longitude, jd }
const solstices = new Map();  // Gregorian year -> JD of its December solstice
for (let year = first - 2; year <= last + 1; year++) {
  for (let longitude = 0; longitude < 360; longitude += 30) {
    const jd = solarTermUt(longitude, meanTermInstant(year, longitude));
    majors.push({ longitude, jd });
    if (longitude === 270) solstices.set(year, jd);
  }
}

// The months of one calendar: [{ year, number, leap, k, firstDay, newMoon }].
function calendarMonths(offset) {
  const dayOf = (k) => localDay(newMoons.get(k), offset);
  const majorDays = majors.map((t) => localDay(t.jd, offset));
  const holdsMajor = (k) => majorDays.some((d) => d >= dayOf(k) && d < dayOf(k + 1));
  const monthHolding = (day) => {
    let k = lunationNear(day);
    while (dayOf(k) > day) k--;
    while (dayOf(k + 1) <= day) k++;
    return k;
  };
  const months = [];
  for (let year = first - 2; year <= last; year++) {
    const from = monthHolding(localDay(solstices.get(year), offset));
    const to = monthHolding(localDay(solstices.get(year + 1), offset));
    let leapSeen = to - from === 12;  // a 12-month span has no leap month
    let number = 11;
    for (let k = from; k < to; k++) {
      const leap = k > from && !leapSeen && !holdsMajor(k);
      leapSeen = leapSeen || leap;
      if (k > from && !leap) number = (number % 12) + 1;
      months.push({ number, leap, k, firstDay: dayOf(k), newMoon: newMoons.get(k) });
    }
  }
  // Each month belongs to the lunar year named by the Gregorian year of its
  // month 1.
  let lunarYear = null;
  const named = [];
  for (const m of months) {
    if (m.number === 1 && !m.leap) lunarYear = Number(isoDate(m.firstDay).slice(0, 4));
    if (lunarYear !== null && lunarYear >= first && lunarYear <= last) named.push({ ...m, year: lunarYear });
  }
  return named;
}

const reference = {};
const rows = ['calendar,year,month,leap,month_start,new_moon_ut,meridian_hours,minutes_from_midnight'];
for (const [calendar, offset] of Object.entries(meridians)) {
  reference[calendar] = calendarMonths(offset);
  for (const m of reference[calendar]) {
    rows.push([calendar, m.year, m.number, m.leap, isoDate(m.firstDay), isoInstant(m.newMoon),
      (offset(m.newMoon) * 24).toFixed(4), minutesFromMidnight(m.newMoon, offset).toFixed(1)].join(','));
  }
}
writeFileSync(path.join(here, 'results', 'lunisolar-months.csv'), rows.join('\n') + '\n');

// The library's months beside the reference, month by month.
function libraryMonths(calendar) {
  const run = spawnSync(executable, ['months', calendar, String(first), String(last)], { encoding: 'utf8', maxBuffer: 1 << 26 });
  if (run.status !== 0) fail(`${executable} failed: ${run.stderr}`);
  return run.stdout.trim().split('\n').map((line) => {
    const [year, number, leap, firstDay, , uncertain, other] = line.split(' ');
    return { year: +year, number: +number, leap: leap === '1', firstDay, uncertain: uncertain === '1', other };
  });
}

// Of the major terms from a day before lunation k's New Moon to a day after
// the next, the one nearest midnight at the meridian: the term that decides
// a month's number when the number differs.
function nearestMajorToMidnight(k, offset) {
  const near = majors.filter((t) => t.jd > newMoons.get(k) - 1 && t.jd < newMoons.get(k + 1) + 1);
  const distance = (t) => Math.abs(minutesFromMidnight(t.jd, offset));
  return near.reduce((best, t) => (distance(t) < distance(best) ? t : best));
}

const key = (m) => `${m.year} ${m.number}${m.leap ? ' leap' : ''}`;
let report = `# The lunisolar months against a modern ephemeris

The library's months (calendars/chinese.hpp, printed by tests/lunisolar_print)
beside an independent calendar by the same rule from astronomia's New Moons
and apparent Sun (results/lunisolar-months.csv), lunar years ${first}-${last}.
Made by \`node lunisolar.mjs\` in tools/accuracy. A month differs when its day
1, number or leap differs; each must be flagged uncertain, and a flagged
month's other day 1 must be the reference's.

| calendar | months | equal | flagged | flagged share | differing | differing, not flagged or other day 1 wrong | leap months (equal) |
|---|---|---|---|---|---|---|---|
`;
const details = [];
let faults = 0;
for (const calendar of Object.keys(meridians)) {
  const ours = libraryMonths(calendar);
  const theirs = reference[calendar];
  if (ours.length !== theirs.length) fail(`${calendar}: ${ours.length} months, the reference ${theirs.length}`);
  let equal = 0;
  let flagged = 0;
  let bad = 0;
  let leaps = 0;
  let leapsEqual = 0;
  ours.forEach((m, i) => {
    const r = theirs[i];
    const rFirst = isoDate(r.firstDay);
    flagged += m.uncertain;
    leaps += r.leap;
    const same = m.firstDay === rFirst && key(m) === key(r);
    leapsEqual += r.leap && key(m) === key(r);
    if (same) {
      equal++;
      return;
    }
    const explained = m.uncertain && (m.firstDay === rFirst || m.other === rFirst);
    bad += !explained;
    const offset = meridians[calendar];
    const term = nearestMajorToMidnight(r.k, offset);
    details.push(`| ${calendar} | ${key(m)} | ${m.firstDay} | ${m.uncertain ? m.other : 'not flagged'} | ` +
      `${key(r)} | ${rFirst} | ${isoInstant(r.newMoon)} | ${minutesFromMidnight(r.newMoon, offset).toFixed(1)} | ` +
      `${term.longitude}° ${isoInstant(term.jd)}, ${minutesFromMidnight(term.jd, offset).toFixed(1)} |`);
  });
  const share = flagged / ours.length;
  faults += bad + (share > flaggedShareAllowed) + (leapsEqual !== leaps);
  report += `| ${calendar} | ${ours.length} | ${equal} | ${flagged} | ${(share * 100).toFixed(1)}% | ` +
    `${ours.length - equal} | ${bad} | ${leaps} (${leapsEqual}) |\n`;
}
report += `
Every month that differs (the modern New Moon in UT, and its minutes from the
nearer midnight at the calendar's meridian, negative before it; and the
major term of the month, or of a day either side, nearest midnight, with
its minutes from it):

| calendar | library | day 1 | other day 1 | reference | day 1 | New Moon (UT) | minutes | nearest major term, minutes |
|---|---|---|---|---|---|---|---|---|
${details.join('\n')}
`;
writeFileSync(path.join(here, 'results', 'lunisolar-study.md'), report);
process.stdout.write(report);
process.exit(faults === 0 ? 0 : 1);
