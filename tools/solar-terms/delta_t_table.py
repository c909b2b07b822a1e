#!/usr/bin/env python3
"""Writes delta_t_table.inc, the yearly ΔT nodes that the generator interpolates.

Every value is read from a file that a Debian package ships; nothing is typed in:

  * 1860–1971: the cubic splines of Morrison, Stephenson, Hohenkerk & Zawilski,
    "Addendum 2020 to 'Measurement of the Earth's rotation: 720 BC to AD 2015'",
    Proc. R. Soc. A 477 (2021) 20200776, Table S15 — shipped by python3-skyfield
    as skyfield/data/delta_t.npz ("Table-S15.2020.txt"), evaluated at 1 January.
  * 1972 to the last day observed: ΔT = 32.184 s + (TAI − UTC) − (UT1 − UTC) at
    0h UTC on 1 January, with UT1 − UTC from the IERS 14 C04 series shipped by
    python3-astropy (astropy/utils/iers/data/eopc04_IAU2000.62-now) and TAI − UTC
    from tzdata's leap-seconds.list. The last observed day is a node of its own.

The packages need not be installed; unpacking them is enough:
  apt-get download python3-skyfield python3-astropy
  dpkg-deb -x python3-skyfield_*.deb root && dpkg-deb -x python3-astropy_*.deb root
  tools/solar-terms/delta_t_table.py --root root > tools/solar-terms/delta_t_table.inc

The year after the last node is the generator's business (delta_t.cpp).
"""

import argparse
import ast
import datetime
import struct
import sys
import zipfile

SKYFIELD_NPZ = "usr/lib/python3/dist-packages/skyfield/data/delta_t.npz"
C04_FILE = "usr/lib/python3/dist-packages/astropy/utils/iers/data/eopc04_IAU2000.62-now"
LEAP_SECONDS = "/usr/share/zoneinfo/leap-seconds.list"

FIRST_YEAR = 1860
FIRST_OBSERVED_YEAR = 1972  # the first year whose TAI − UTC is a whole number of seconds
TT_MINUS_TAI = 32.184
NTP_EPOCH = datetime.date(1900, 1, 1)


def read_npy(blob):
    """A little-endian float64 array from .npy bytes, as (shape, flat values)."""
    if blob[:6] != b"\x93NUMPY":
        raise ValueError("not an .npy array")
    if blob[6] == 1:
        header_len, offset = struct.unpack("<H", blob[8:10])[0], 10
    else:
        header_len, offset = struct.unpack("<I", blob[8:12])[0], 12
    header = ast.literal_eval(blob[offset:offset + header_len].decode("latin1"))
    if header["descr"] != "<f8" or header["fortran_order"]:
        raise ValueError("unexpected array layout %r" % header)
    data = blob[offset + header_len:]
    return header["shape"], struct.unpack("<%dd" % (len(data) // 8), data)


def s15_splines(path):
    """Rows (from year, to year, a3, a2, a1, a0) of Table S15."""
    with zipfile.ZipFile(path) as archive:
        shape, flat = read_npy(archive.read("Table-S15.2020.txt.npy"))
    rows, count = shape
    if rows != 6:
        raise ValueError("Table S15 has %d rows, expected 6" % rows)
    columns = [flat[i * count:(i + 1) * count] for i in range(rows)]
    return list(zip(*columns))


def s15_delta_t(splines, year):
    for lo, hi, a3, a2, a1, a0 in splines:
        if lo <= year < hi:
            t = (year - lo) / (hi - lo)
            return ((a3 * t + a2) * t + a1) * t + a0
    raise ValueError("Table S15 does not cover %s" % year)


def tai_minus_utc(path):
    """[(date the offset takes effect, TAI − UTC)] from leap-seconds.list."""
    steps = []
    with open(path) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            ntp_seconds, offset = line.split()[:2]
            steps.append((NTP_EPOCH + datetime.timedelta(seconds=int(ntp_seconds)), int(offset)))
    return steps


def offset_on(steps, day):
    current = None
    for start, offset in steps:
        if start <= day:
            current = offset
    if current is None:
        raise ValueError("no TAI − UTC for %s" % day)
    return current


def c04_ut1_minus_utc(path):
    """{date: UT1 − UTC} at 0h UTC from the IERS C04 file."""
    values = {}
    with open(path) as f:
        for line in f:
            fields = line.split()
            if len(fields) < 7 or not fields[0].isdigit() or len(fields[0]) != 4:
                continue
            day = datetime.date(int(fields[0]), int(fields[1]), int(fields[2]))
            values[day] = float(fields[6])
    return values


def decimal_year(day):
    start = datetime.date(day.year, 1, 1)
    length = (datetime.date(day.year + 1, 1, 1) - start).days
    return day.year + (day - start).days / length


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="folder the two packages were unpacked into")
    parser.add_argument("--leap-seconds", default=LEAP_SECONDS)
    args = parser.parse_args()

    splines = s15_splines("%s/%s" % (args.root, SKYFIELD_NPZ))
    ut1 = c04_ut1_minus_utc("%s/%s" % (args.root, C04_FILE))
    steps = tai_minus_utc(args.leap_seconds)

    out = sys.stdout
    out.write("// Written by delta_t_table.py from Debian's packaged data; do not edit by hand.\n")
    out.write("// {decimal year, ΔT in seconds, source}, one node per 1 January (0h UTC).\n")
    for year in range(FIRST_YEAR, FIRST_OBSERVED_YEAR):
        out.write("{%d.0, %.3f, DeltaTSource::historical},\n" % (year, s15_delta_t(splines, year)))

    last_day = max(ut1)
    days = [datetime.date(y, 1, 1) for y in range(FIRST_OBSERVED_YEAR, last_day.year + 1)]
    if last_day not in days:
        days.append(last_day)
    for day in days:
        tai = offset_on(steps, day)
        delta_t = TT_MINUS_TAI + tai - ut1[day]
        out.write("{%.6f, %.4f, DeltaTSource::observed},  // %s: TAI−UTC %d s, UT1−UTC %+.4f s\n"
                  % (decimal_year(day), delta_t, day.isoformat(), tai, ut1[day]))

    # How far the historical series and the observations part where both exist.
    worst = max((abs(s15_delta_t(splines, d.year) - (TT_MINUS_TAI + offset_on(steps, d) - ut1[d])), d.year)
                for d in days if d.month == 1 and d.year < 2019)
    sys.stderr.write("largest gap between Table S15 and the IERS values, 1972–2018: %.3f s (%d)\n" % worst)


if __name__ == "__main__":
    main()
