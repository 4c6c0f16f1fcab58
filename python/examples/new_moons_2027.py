"""Plots the New Moons of 2027: for each, the length of the lunation it
begins (days to the next New Moon), marked where an eclipse falls; writes
the PNG named on the command line (python/examples/new-moons-2027.png).

Usage: /usr/bin/python3 python/examples/new_moons_2027.py OUT.png
(with the module installed, or PYTHONPATH=build/python/package)
"""

import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.dates
import matplotlib.pyplot as plt
import numpy

import lunation

YEAR = 2027
SYNODIC_MONTH = 29.530589  # days, the mean lunation

# The New Moons of the year and the first of the next, which ends its last lunation.
moons = lunation.phases(YEAR, f"{YEAR + 1}-01-31", phase="new")
lengths = numpy.diff(moons["julian_day"])
moons = moons[:-1]
eclipsed = moons["eclipse"] != ""

figure, axes = plt.subplots(figsize=(8, 4), dpi=100)
axes.axhline(SYNODIC_MONTH, color="0.6", linestyle="--", linewidth=1, label="mean lunation, 29.531 days")
axes.plot(moons["instant"], lengths, color="0.2", marker="o", label="New Moon: days to the next")
axes.scatter(moons["instant"][eclipsed], lengths[eclipsed], s=160, facecolors="none", edgecolors="tab:red",
             linewidths=1.5, label="solar eclipse")
for instant, length, kind in zip(moons["instant"][eclipsed], lengths[eclipsed], moons["eclipse"][eclipsed]):
    axes.annotate(kind, (instant, length), textcoords="offset points", xytext=(0, 10), ha="center", color="tab:red")
axes.set_title(f"The New Moons of {YEAR} and the lengths of their lunations (UT)")
axes.set_ylabel("days")
axes.xaxis.set_major_locator(matplotlib.dates.MonthLocator())
axes.xaxis.set_major_formatter(matplotlib.dates.DateFormatter("%b"))
axes.grid(True, color="0.9")
axes.legend(loc="lower right", fontsize="small")
figure.tight_layout()
figure.savefig(sys.argv[1])
