// The Moon's latitude and parallax at New and Full Moon, as the eclipse
// classes use them, against a modern lunar theory (the Meeus algorithms of
// the astronomia package), from -1000 to +2500; the classes and gamma
// against that package's eclipse series; and the least-squares fits that
// give the program's latitude terms and parallax coefficients.
//
// Reads the CSV of `eclipse_study --syzygies` (k, phase, Julian Day,
// latitude and parallax in degrees, then the arguments l', D, M, u, F, l in
// radians, gamma and the class), takes the modern theory's latitude and
// parallax at its own New or Full Moon of the same lunation, and prints
//   - per era, the RMS and largest difference (program minus theory,
//     degrees) of the latitude near the nodes (|latitude| < 1.6 degrees,
//     where eclipses are), of the latitude at every phase, and of the
//     parallax;
//   - per era, gamma (program minus the eclipse series, Earth radii) over
//     the eclipses that the series finds, and the phases whose class leaves
//     out the series' type, as a list;
//   - the fitted coefficients (degrees) of the latitude terms over
//     asin(sin i sin u) and of the parallax a + b cos l' + c cos 2l'.
//
// Usage, after the program is built and `npm ci` in this folder:
//   build/tools/accuracy/eclipses/eclipse_study --syzygies -1000 2500 1 > /tmp/syzygies.csv
//   node tools/accuracy/eclipse_reference.mjs /tmp/syzygies.csv
import { readFileSync } from 'node:fs';
import * as eclipse from 'astronomia/eclipse';
import * as moonphase from 'astronomia/moonphase';
import * as moonposition from 'astronomia/moonposition';

const lunationsPerYear = 12.3685;
const earthRadiusKm = 6378.14;
const degreesPerRadian = 180 / Math.PI;
const inclination = 5.144433333333333 / degreesPerRadian;
const eclipseLatitude = 1.6; // degrees: no eclipse farther from the ecliptic
const eras = [[-1000, 0], [0, 1000], [1000, 1700], [1700, 2200], [2200, 2501]];

// The latitude terms of the program: multiples of D, l, M, F.
const latitudeArguments = [
  [2, 0, 0, -1], [2, -1, 0, -1], [0, 1, 0, -1], [0, 1, 0, 1], [0, 0, 1, -1], [0, 0, 1, 1],
  [0, 0, 0, 1], [2, 0, 0, 1], [2, -1, 0, 1], [2, 0, -1, -1], [0, 2, 0, 1], [0, 2, 0, -1],
];

const phases = readFileSync(process.argv[2], 'utf8').trim().split('\n').slice(1).map((line) => {
  const fields = line.split(',');
  const [k, phase, , latitude, parallax, anomaly, d, m, u, f, l, gamma] = fields.map(Number);
  const shown = fields[12] ?? '';
  const year = 2000 + (k + phase * 0.5) / lunationsPerYear;
  const jde = phase === 0 ? moonphase.newMoon(year) : moonphase.full(year);
  const reference = moonposition.position(jde);
  return {
    k, phase, year, latitude, parallax, anomaly, d, m, f, l, gamma, shown,
    base: Math.asin(Math.sin(inclination) * Math.sin(u)) * degreesPerRadian,
    referenceLatitude: reference.lat * degreesPerRadian,
    referenceParallax: Math.asin(earthRadiusKm / reference.range) * degreesPerRadian,
  };
});

function spread(values) {
  let squares = 0;
  let largest = 0;
  for (const v of values) {
    squares += v * v;
    if (Math.abs(v) > Math.abs(largest)) largest = v;
  }
  return [Math.sqrt(squares / values.length), largest].map((x) => x.toFixed(4));
}

console.log('| years | phases | latitude near the nodes: RMS | largest | latitude, all: RMS | largest | parallax: RMS | largest |');
console.log('|---|---|---|---|---|---|---|---|');
for (const [from, to] of eras) {
  const era = phases.filter((p) => p.year >= from && p.year < to);
  const near = era.filter((p) => Math.abs(p.latitude) < eclipseLatitude);
  console.log(`| ${from} to ${Math.min(to, 2500)} | ${era.length} | ` +
    `${spread(near.map((p) => p.latitude - p.referenceLatitude)).join(' | ')} | ` +
    `${spread(era.map((p) => p.latitude - p.referenceLatitude)).join(' | ')} | ` +
    `${spread(era.map((p) => p.parallax - p.referenceParallax)).join(' | ')} |`);
}

// The eclipse series' type, as the program's class would name it; it calls
// a non-central eclipse total, and a hybrid annular-total.
const T = eclipse.TYPE;
function seriesType(p) {
  const e = p.phase === 0 ? eclipse.solar(p.year) : eclipse.lunar(p.year);
  if (e.type === T.None) return { names: [], gamma: null };
  if (p.phase === 1) {
    return { names: [{ [T.Penumbral]: 'penumbral', [T.Umbral]: 'partial', [T.Total]: 'total' }[e.type]], gamma: e.distance };
  }
  if (!e.central) return { names: ['partial', 'annular', 'total'], gamma: e.distance };
  return { names: { [T.Annular]: ['annular'], [T.AnnularTotal]: ['annular', 'total'], [T.Total]: ['total'] }[e.type], gamma: e.distance };
}
function admits(shown, names, phase) {
  if (names.length === 0) return shown === '' || shown === 'possible';
  if (shown === 'possible') return names.includes(phase === 1 ? 'penumbral' : 'partial');
  return shown.split('/').some((t) => names.includes(t));
}
console.log('\n| years | eclipses of the series | gamma: RMS | largest | class leaves out the type |');
console.log('|---|---|---|---|---|');
const leftOut = [];
for (const [from, to] of eras) {
  const era = phases.filter((p) => p.year >= from && p.year < to && Math.abs(p.latitude) < eclipseLatitude);
  const differences = [];
  let excluded = 0;
  for (const p of era) {
    const series = seriesType(p);
    if (series.gamma !== null) differences.push(p.gamma - series.gamma);
    if (!admits(p.shown, series.names, p.phase)) {
      excluded += 1;
      leftOut.push(`k ${p.k} ${p.phase === 0 ? 'New' : 'Full'} Moon, year ${p.year.toFixed(1)}: ` +
        `shown '${p.shown}', series ${series.names.join('/') || 'none'}, gamma ${p.gamma.toFixed(4)}`);
    }
  }
  console.log(`| ${from} to ${Math.min(to, 2500)} | ${differences.length} | ${spread(differences).join(' | ')} | ${excluded} |`);
}
console.log('\nclasses that leave out the series\' type:');
for (const line of leftOut) console.log(`  ${line}`);

// Least squares by the normal equations.
function leastSquares(rows, targets) {
  const n = rows[0].length;
  const a = Array.from({ length: n }, (_, i) => [
    ...Array.from({ length: n }, (_, j) => rows.reduce((s, r) => s + r[i] * r[j], 0)),
    rows.reduce((s, r, q) => s + r[i] * targets[q], 0),
  ]);
  for (let i = 0; i < n; i++) {
    for (let r = 0; r < n; r++) {
      if (r === i) continue;
      const factor = a[r][i] / a[i][i];
      for (let c = 0; c <= n; c++) a[r][c] -= factor * a[i][c];
    }
  }
  return a.map((row, i) => row[n] / row[i]);
}

const latitudeFit = leastSquares(
  phases.map((p) => latitudeArguments.map(([d, l, m, f]) => Math.sin(d * p.d + l * p.l + m * p.m + f * p.f))),
  phases.map((p) => p.referenceLatitude - p.base));
console.log('\nlatitude terms (D, l, M, F: degrees):');
latitudeArguments.forEach((multiples, i) => console.log(`  ${multiples.join(', ')}: ${latitudeFit[i].toFixed(4)}`));
const parallaxFit = leastSquares(
  phases.map((p) => [1, Math.cos(p.anomaly), Math.cos(2 * p.anomaly)]),
  phases.map((p) => p.referenceParallax));
console.log(`parallax: ${parallaxFit.map((c) => c.toFixed(5)).join(' + ')} (1, cos l', cos 2l')`);
