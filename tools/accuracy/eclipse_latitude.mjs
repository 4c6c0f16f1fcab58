// How far is the Moon's latitude at New and Full Moon, as the eclipse
// classes use it, from a modern theory's, from -1000 to +2500? Reads the CSV
// that `eclipse_study --syzygies` writes (k, phase, Julian Day, latitude,
// parallax in degrees), takes the modern theory's latitude and parallax at
// its own New or Full Moon of the same lunation, and prints per era the RMS
// and the largest difference (program minus theory, degrees).
//
// Usage, after `npm ci` in this folder:
//   build/tools/accuracy/eclipses/eclipse_study --syzygies -1000 2500 7 > /tmp/syzygies.csv
//   node tools/accuracy/eclipse_latitude.mjs /tmp/syzygies.csv
import { readFileSync } from 'node:fs';
import * as moonphase from 'astronomia/moonphase';
import * as moonposition from 'astronomia/moonposition';

const lunationsPerYear = 12.3685;
const earthRadiusKm = 6378.14;
const degreesPerRadian = 180 / Math.PI;
const eras = [[-1000, 0], [0, 1000], [1000, 1700], [1700, 2200], [2200, 2500]];

const rows = readFileSync(process.argv[2], 'utf8').trim().split('\n').slice(1).map((line) => line.split(',').map(Number));
const stats = eras.map(() => ({ n: 0, latitude: [0, 0], parallax: [0, 0] }));
const account = (pair, difference) => {
  pair[0] += difference * difference;
  if (Math.abs(difference) > Math.abs(pair[1])) pair[1] = difference;
};
for (const [k, phase, , latitude, parallax] of rows) {
  const year = 2000 + (k + phase * 0.5) / lunationsPerYear;
  const jde = phase === 0 ? moonphase.newMoon(year) : moonphase.full(year);
  const position = moonposition.position(jde);
  const era = eras.findIndex(([from, to]) => year >= from && year < to);
  if (era < 0) continue;
  const s = stats[era];
  s.n += 1;
  account(s.latitude, latitude - position.lat * degreesPerRadian);
  account(s.parallax, parallax - Math.asin(earthRadiusKm / position.range) * degreesPerRadian);
}
console.log('| years | New and Full Moons | latitude RMS | largest | parallax RMS | largest |');
console.log('|---|---|---|---|---|---|');
eras.forEach(([from, to], i) => {
  const s = stats[i];
  const f = (x) => x.toFixed(4);
  console.log(`| ${from} to ${to} | ${s.n} | ${f(Math.sqrt(s.latitude[0] / s.n))} | ${f(s.latitude[1])} | ` +
    `${f(Math.sqrt(s.parallax[0] / s.n))} | ${f(s.parallax[1])} |`);
});
