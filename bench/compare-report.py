#!/usr/bin/python3
"""Prints the head-to-head figures of bench/compare.sh: bench/compare-report.py OUT"""
import statistics
import sys
from collections import defaultdict

samples = defaultdict(list)  # (build, label) -> values in round order
for line in open(sys.argv[1], encoding="utf-8"):
    label, value = line.split()
    build, _, rest = label.partition(".")
    samples[(build, rest)].append(float(value))


def q(values):
    values = sorted(values)
    if len(values) < 4:
        return f"{statistics.median(values):.2f}"
    q1, q2, q3 = statistics.quantiles(values, n=4, method="inclusive")
    return f"{q2:.2f} [{q1:.2f}–{q3:.2f}]"


def diff(build, end, start):
    return [e - s for e, s in zip(samples[(build, end)], samples[(build, start)])]


figures = {
    "immediate click: click → Tablica painted, ms": lambda b: diff(b, "table.painted", "table.click"),
    "immediate click: start → Tablica settled, ms": lambda b: samples[(b, "table.settled")],
    "pupil's pace: click → Tablica painted, ms": lambda b: diff(b, "pace.painted", "pace.click"),
    "the floor: click → Tablica painted, ms": lambda b: diff(b, "floor.painted", "floor.click"),
    "first card at a pupil's pace: click → painted, ms": lambda b: diff(b, "card.first.painted", "card.first.click"),
    "card shown again: click → painted, ms": lambda b: diff(b, "card.again.painted", "card.again.click"),
    "VmHWM with table and card, KiB": lambda b: samples[(b, "mem.mem.hwm")],
    "RssAnon with table and card, KiB": lambda b: samples[(b, "mem.mem.anon")],
}
print("| figure | a | b | b / a, per round |")
print("|---|---|---|---|")
for name, get in figures.items():
    a, b = get("a"), get("b")
    ratios = [y / x for x, y in zip(a, b) if x]
    print(f"| {name} | {q(a)} | {q(b)} | {q(ratios)}× |")
for build in "ab":
    ratios = [p / f for p, f in zip(figures["pupil's pace: click → Tablica painted, ms"](build),
                                     figures["the floor: click → Tablica painted, ms"](build))]
    print(f"| {build}: pace / its own floor, per round | | | {q(ratios)}× |")
ratios = [p / f for p, f in zip(figures["pupil's pace: click → Tablica painted, ms"]("b"),
                                 figures["the floor: click → Tablica painted, ms"]("a"))]
print(f"| b's pace / a's floor, per round | | | {q(ratios)}× |")
print(f"rounds: {len(samples[('a', 'mem.mem.hwm')])}, {len(samples[('b', 'mem.mem.hwm')])}")
