#!/usr/bin/env python3
"""Reads the balance CSVs (one per profile and seed), checks their books, and writes what the
plot and the README show: per-minute median and 10th-90th percentile bands of coins, level and
size level, and the game minute at which each boss, shark and prestige first came."""
import argparse
import csv
import glob
import os
import sys

PROFILE_NAMES = {"offers": "takes every offer", "none": "takes no offer"}
BAND_FIELDS = ("coins", "level", "size")


def percentile(values, share):
    """Linear between the two nearest ranks, as a spreadsheet does."""
    ordered = sorted(values)
    if not ordered:
        return float("nan")
    at = (len(ordered) - 1) * share
    low = int(at)
    high = min(low + 1, len(ordered) - 1)
    return ordered[low] + (ordered[high] - ordered[low]) * (at - low)


def read_game(path):
    with open(path, newline="") as f:
        rows = [{k: float(v) for k, v in row.items()} for row in csv.DictReader(f)]
    if not rows:
        raise ValueError(f"{path}: no rows")
    for i, r in enumerate(rows):
        if r["minute"] != i:
            raise ValueError(f"{path}: row {i + 1} is minute {r['minute']:.0f}, not {i}")
    earned = sum(r["earned"] for r in rows)
    spent = sum(r["spent"] for r in rows)
    if rows[0]["coins"] + earned - spent != rows[-1]["coins"]:
        raise ValueError(f"{path}: the books do not balance: {rows[0]['coins']:.0f} at the start + "
                         f"{earned:.0f} earned - {spent:.0f} spent != {rows[-1]['coins']:.0f} at the end")
    return rows


def first_minute(rows, field, at_least):
    for r in rows:
        if r[field] >= at_least:
            return r["minute"]
    return None


def milestones(games):
    """(label, field, threshold) for every boss, shark and prestige that some game reached."""
    found = []
    for field, name, start in (("prestiges", "prestige {}", 1), ("bosses", "boss {} beaten", 1),
                               ("sharks", "{} sharks owned", 2)):
        most = max(int(r[field]) for rows in games.values() for r in rows)
        for k in range(start, max(most, start) + 1):
            found.append((name.format(k), field, k))
    return found


def minutes_text(v):
    return f"{v:.0f}"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--dir", required=True)
    ap.add_argument("--minutes", type=int, required=True)
    ap.add_argument("--profiles", nargs="+", required=True)
    ap.add_argument("--png", required=True)
    ap.add_argument("--played", default="")
    a = ap.parse_args()

    games = {}  # profile -> list of games (rows)
    try:
        for p in a.profiles:
            paths = sorted(glob.glob(os.path.join(a.dir, f"{p}-seed*.csv")))
            if not paths:
                raise ValueError(f"no games of the profile {p} in {a.dir}")
            games[p] = [read_game(path) for path in paths]
            for path, rows in zip(paths, games[p]):
                if int(rows[-1]["minute"]) != a.minutes:
                    raise ValueError(f"{path}: ends at minute {rows[-1]['minute']:.0f}, not {a.minutes}")
    except (OSError, ValueError, KeyError) as e:
        print(f"balance: {e}", file=sys.stderr)
        return 1

    # Bands: minute, then p10 p50 p90 of each field; one file per profile.
    for p, runs in games.items():
        with open(os.path.join(a.dir, f"bands-{p}.dat"), "w") as f:
            f.write("# minute " + " ".join(f"{x}_p10 {x}_p50 {x}_p90" for x in BAND_FIELDS) + "\n")
            for m in range(a.minutes + 1):
                line = [str(m)]
                for field in BAND_FIELDS:
                    values = [rows[m][field] for rows in runs if m < len(rows)]
                    line += [f"{percentile(values, s):.6g}" for s in (0.1, 0.5, 0.9)]
                f.write(" ".join(line) + "\n")

    every = {f"{p} {i}": rows for p, runs in games.items() for i, rows in enumerate(runs)}
    marks = milestones(every)
    unreached = []  # rows no game reached, marked on the plot
    table = ["| milestone | " + " | ".join(PROFILE_NAMES.get(p, p) for p in games) + " |",
             "|---|" + "---|" * len(games)]
    with open(os.path.join(a.dir, "milestones.dat"), "w") as f:
        f.write("# row profile median p10 p90 label\n")
        for row, (label, field, k) in enumerate(marks):
            cells = []
            for p, runs in games.items():
                times = [t for t in (first_minute(rows, field, k) for rows in runs) if t is not None]
                if not times:
                    cells.append(f"not in {a.minutes} min (0/{len(runs)})")
                    if all(first_minute(r, field, k) is None for g in games.values() for r in g):
                        unreached.append(row)
                    continue
                med, lo, hi = (percentile(times, s) for s in (0.5, 0.1, 0.9))
                cells.append(f"{minutes_text(med)} min ({minutes_text(lo)}-{minutes_text(hi)}), "
                             f"{len(times)}/{len(runs)}")
                f.write(f'{row} {0 if p == "offers" else 1} {med:.3f} {lo:.3f} {hi:.3f} "{label}"\n')
            table.append(f"| {label} | " + " | ".join(cells) + " |")

    # The milestone axis for the plot: one row per milestone, reached or not.
    reached = len(set(unreached)) < len(marks)
    span = f"{a.minutes} minute" + ("s" if a.minutes != 1 else "")
    with open(os.path.join(a.dir, "milestones.gp"), "w") as f:
        f.write("set ytics (" + ", ".join(f'"{label}" {row}' for row, (label, _, _) in enumerate(marks)) + ")\n")
        f.write(f"set yrange [{len(marks) - 0.5}:-0.5]\n")
        f.write(f"milestonesReached = {1 if reached else 0}\n")
        for row in sorted(set(unreached)):
            f.write(f'set label "not reached in {span}" at first {a.minutes / 2}, first {row} center '
                    'textcolor rgb "#777777"\n')

    last = ["", "At the end (median, 10th-90th percentile):", "",
            "| at minute %d | " % a.minutes + " | ".join(PROFILE_NAMES.get(p, p) for p in games) + " |",
            "|---|" + "---|" * len(games)]
    for field, name in (("coins", "coins"), ("level", "level"), ("size", "size level"), ("speed", "speed level"),
                        ("strength", "strength level"), ("prestige", "prestige multiplier")):
        cells = []
        for runs in games.values():
            values = [rows[-1][field] for rows in runs]
            fmt = (lambda v: f"{v:.2f}") if field == "prestige" else (lambda v: f"{v:,.0f}")
            cells.append(f"{fmt(percentile(values, 0.5))} ({fmt(percentile(values, 0.1))}-{fmt(percentile(values, 0.9))})")
        last.append(f"| {name} | " + " | ".join(cells) + " |")

    seeds = {p: len(runs) for p, runs in games.items()}
    head = [f"Balance report: {', '.join(f'{n} seeds {PROFILE_NAMES.get(p, p)}' for p, n in seeds.items())}, "
            f"{a.minutes} game minutes each" + (f", played in {a.played} s" if a.played else "") + ".",
            "", "Game minute at which each first came: median (10th-90th percentile), and how many seeds reached it "
            "(read from the minute rows, so within a minute):", ""]
    summary = "\n".join(head + table + last) + "\n"
    with open(os.path.join(a.dir, "summary.md"), "w") as f:
        f.write(summary)
    print(summary)
    return 0


if __name__ == "__main__":
    sys.exit(main())
