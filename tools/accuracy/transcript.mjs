// Reads what lunation writes: the lunation reports of a session, each with
// its Goldstine Lunation Number and its New Moon and Full Moon lines, and
// turns the printed date and time into a Julian Day (UT). No dependencies.

// Julian Day of a calendar date (astronomical year, month 1-12, day with its
// fraction), in the Julian calendar when julian is true, else the Gregorian.
export function calendarToJd(year, month, day, julian) {
  let y = year;
  let m = month;
  if (m < 3) {
    y -= 1;
    m += 12;
  }
  let b = 0;
  if (!julian) {
    const a = Math.floor(y / 100);
    b = 2 - a + Math.floor(a / 4);
  }
  return Math.floor(365.25 * (y + 4716)) + Math.floor(30.6001 * (m + 1)) + day + b - 1524.5;
}

// The program prints dates in the Julian calendar before 15 October 1582.
export function isJulianDate(year, month, day) {
  if (year !== 1582) return year < 1582;
  if (month !== 10) return month < 10;
  return day < 15;
}

const months = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];

// One New Moon or Full Moon line (73 characters; CR LF already removed), or
// null when the line shows asterisks (no instant found, or a year outside
// -9999..99999).
export function parsePhaseLine(line) {
  const match = /^ (New|Full) Moon: +(\d+) (\w{3}) +(-?\d+) +(\d+)h +(\d+\.\d)m \(UT\) +Ecliptic long\.: +(\d+\.\d{3}) degr\.$/.exec(line);
  if (line.length !== 73 || match === null) return null;
  const [, phase, day, monthText, year, hours, minutes, longitude] = match;
  const month = months.indexOf(monthText) + 1;
  if (month === 0) return null;
  const result = {
    phase: phase === 'New' ? 'new' : 'full',
    year: Number(year),
    month,
    day: Number(day),
    hours: Number(hours),
    minutes: Number(minutes),
    longitude: Number(longitude),
  };
  const fraction = (result.hours + result.minutes / 60) / 24;
  result.jd = calendarToJd(result.year, month, result.day, isJulianDate(result.year, month, result.day)) + fraction;
  return result;
}

// Every report of a session's standard output: [{goldstine, newMoon, fullMoon}].
export function parseTranscript(text) {
  const lines = text.split('\r\n');
  const reports = [];
  let current = null;
  for (const line of lines) {
    const numbers = /^ Goldstine Lunation Number = +(-?\d+|\*+) /.exec(line);
    if (numbers !== null) {
      current = { goldstine: Number(numbers[1]), newMoon: null, fullMoon: null };
      reports.push(current);
      continue;
    }
    if (current === null) continue;
    const phase = parsePhaseLine(line);
    if (phase === null) continue;
    if (phase.phase === 'new') current.newMoon = phase;
    else current.fullMoon = phase;
  }
  return reports;
}
