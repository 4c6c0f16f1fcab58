// How far are the library's solar terms from a modern theory?
//
// Runs the lunisolar_print program (built with the tests) for the 24 terms
// of each year, and finds each term again from astronomia's apparent Sun
// (VSOP87 with its nutation and aberration; TT, made UT with its deltaT).
// Writes results/solar-terms.md: over 1900-2100 the range, mean, RMS and
// share within 15 minutes of the differences (library minus modern,
// minutes), and the span of years around 2000 in which every term lies
// within 30 minutes.
//
// Usage, after the tests are built and `npm ci` in this folder:
//   node solar_terms.mjs [path/to/lunisolar_print]   (default ../../build/tests/lunisolar_print)
import { spawnSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';
import { solarTermUt } from './modern_sky.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const executable = path.resolve(process.argv[2] ?? path.join(here, '../../build/tests/lunisolar_print'));
const accepted = 30;  // minutes: the span of years in which every term is within this
const study = { from: 1900, to: 2100 };
const scan = { from: 0, to: 4000 };

function fail(message) {
  process.stderr.write(`solar_terms.mjs: ${message}\n`);
  process.exit(1);
}

// The library's terms of the years, [{ year, longitude, jdUt }].
function libraryTerms(from, to) {
  const run = spawnSync(executable, ['terms', String(from), String(to)], { encoding: 'utf8', maxBuffer: 1 << 28 });
  if (run.status !== 0) fail(`${executable} failed: ${run.stderr}`);
  const rows = run.stdout.trim().split('\n').map((line) => line.split(' ').map(Number));
  return rows.map(([, longitude, jdUt], i) => ({ year: from + Math.floor(i / 24), longitude, jdUt }));
}

const minutes = (t) => (t.jdUt - solarTermUt(t.longitude, t.jdUt)) * 1440;

const differences = libraryTerms(study.from, study.to).map(minutes);
const sorted = [...differences].sort((a, b) => a - b);
const mean = differences.reduce((s, d) => s + d, 0) / differences.length;
const rms = Math.sqrt(differences.reduce((s, d) => s + d * d, 0) / differences.length);
const within = (m) => differences.filter((d) => Math.abs(d) <= m).length / differences.length;

// The worst term of each year, over the scan, and the span around 2000.
const worst = new Map();
const scanned = libraryTerms(scan.from, scan.to);
for (const t of scanned) {
  const d = Math.abs(minutes(t));
  worst.set(t.year, Math.max(worst.get(t.year) ?? 0, d));
}
let first = 2000;
let last = 2000;
while (first - 1 >= scan.from && worst.get(first - 1) <= accepted) first--;
while (last + 1 <= scan.to && worst.get(last + 1) <= accepted) last++;

const f = (x) => x.toFixed(1);
const text = `# Solar terms against a modern theory

The library's solar terms (ephemeris/solar_terms.hpp: the theory's Sun with
aberration and four terms of nutation) minus astronomia's (VSOP87, apparent,
with deltaT), minutes. Made by \`node solar_terms.mjs\` in tools/accuracy.

| ${study.from}-${study.to} | ${differences.length} terms |
|---|---|
| range | ${f(sorted[0])} .. ${f(sorted[sorted.length - 1])} |
| mean | ${f(mean)} |
| RMS | ${f(rms)} |
| within 15 minutes | ${(within(15) * 100).toFixed(1)}% |
| within 25 minutes | ${(within(25) * 100).toFixed(1)}% |

Every term within ${accepted} minutes from ${first} to ${last} (years scanned ${scan.from}-${scan.to}; the worst
term of ${first - 1} is ${f(worst.get(first - 1) ?? NaN)}, of ${last + 1} ${f(worst.get(last + 1) ?? NaN)} minutes).
`;
writeFileSync(path.join(here, 'results', 'solar-terms.md'), text);
process.stdout.write(text);
