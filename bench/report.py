"""Runs the benchmark programs and the headless game, and prints the figures as one table.

Every figure is the median of several runs. Usage: python3 bench/report.py BUILD_DIR [--quick]
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

FRAME_MS = 1000.0 / 120.0


def bench(build, program, pattern, repetitions, env=None):
    """Median real time (ms) and counters of each benchmark matching `pattern`."""
    out = os.path.join(tempfile.mkdtemp(prefix="shark-bench-"), "out.json")
    subprocess.run([os.path.join(build, program), "--benchmark_filter=" + pattern,
                    "--benchmark_repetitions=%d" % repetitions, "--benchmark_report_aggregates_only=true",
                    "--benchmark_out_format=json", "--benchmark_out=" + out],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env={**os.environ, **(env or {})})
    with open(out) as f:
        runs = json.load(f)["benchmarks"]
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    medians = {}
    for r in runs:
        if r.get("aggregate_name") != "median":
            continue
        entry = dict(r, ms=r["real_time"] * scale[r["time_unit"]])
        medians[r["run_name"]] = entry
        medians.setdefault(r["run_name"].split("/")[0], entry)
    return medians


def autoplay(build, minutes, seed):
    """Peak resident memory (MB) of the game process itself and game seconds per real second of one headless
    autoplay. The game runs under bench_peak_memory, which reads the game's own peak as it exits."""
    folder = tempfile.mkdtemp(prefix="shark-autoplay-")
    run = subprocess.run([os.path.join(build, "bench_peak_memory"), os.path.join(build, "shark-game"), "--headless",
                          "--autoplay", "--minutes", str(minutes), "--seed", str(seed),
                          "--store", os.path.join(folder, "save.db")],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    if run.returncode != 0:
        raise SystemExit("autoplay run failed with status %d" % run.returncode)
    lines = [line for line in run.stdout.decode().splitlines() if line.startswith("{")]
    peak, summary = json.loads(lines[-1]), json.loads(lines[-2])
    if peak["measuredBy"] != "VmHWM at exit":
        print("note: peak memory measured by %s" % peak["measuredBy"], file=sys.stderr)
    return peak["peakMemoryKB"] / 1024.0, summary["speedup"], summary["gameSeconds"]


def row(label, measured, target="", met=None):
    return (label, measured, target or "none", "" if met is None else ("yes" if met else "NO"))


def share(ms):
    return "%.3f ms (%.1f%% of 8.33 ms)" % (ms, 100 * ms / FRAME_MS)


def main():
    build = sys.argv[1]
    quick = "--quick" in sys.argv
    reps = 3 if quick else 5
    rows = []

    game = bench(build, "bench_game", "BM_GameFrame(NormalLoad|LivePrey|LivePreyAbilities|Sharknado|SpacePrey)", reps)
    normal = game["BM_GameFrameNormalLoad"]
    rows.append(row("frame logic, normal load (%.0f prey)" % normal["live_prey"], share(normal["ms"])))
    per_prey = {}
    for count, limit in ((500, None), (2000, 0.1), (8000, 0.4)):
        entry = game["BM_GameFrameLivePrey/%d" % count]
        ms, live = entry["ms"], entry["live_prey"]
        per_prey[count] = ms * 1e6 / live
        rows.append(row("frame logic, %s live prey" % format(count, ","), share(ms),
                        "<= %g ms" % limit if limit else "", ms <= limit if limit else None))
        rows.append(row("  per prey (%.0f live)" % live, "%.1f ns" % per_prey[count]))
    space = game["BM_GameFrameSpacePrey/2000"]
    rows.append(row("frame logic, 2,000 live prey in space (%.0f live)" % space["live_prey"], share(space["ms"]),
                    "~ ocean's %.3f ms" % game["BM_GameFrameLivePrey/2000"]["ms"]))
    ratio = per_prey[8000] / per_prey[2000]
    rows.append(row("  per-prey cost at 8,000 / at 2,000", "%.2fx" % ratio, "<= 1.3x", ratio <= 1.3))
    nado = game["BM_GameFrameSharknado/2000"]
    rows.append(row("frame logic, sharknado among 2,000 live prey (%.0f live)" % nado["live_prey"], share(nado["ms"]),
                    "<= 0.2 ms", nado["ms"] <= 0.2))
    abilities = game["BM_GameFrameLivePreyAbilities/2000"]
    rows.append(row("frame logic, 2,000 live prey, fire breath + laser + suction on", share(abilities["ms"]), "<= 0.2 ms",
                    abilities["ms"] <= 0.2))

    physics = bench(build, "bench_physics", "BM_PhysicsStep/2000/", reps)["BM_PhysicsStep"]
    rows.append(row("physics step, 2,000 bodies", share(physics["ms"])))

    grown = bench(build, "bench_grown_world", "BM_GrownWorldStep", reps)
    fitted, fixed = grown["BM_GrownWorldStep/cell:0"]["ms"], grown["BM_GrownWorldStep/cell:4"]["ms"]
    rows.append(row("physics step, late game (200 prey of 4-30 m)", "%.3f ms (%.3f ms on fixed 4 m cells)" % (fitted, fixed)))

    start = bench(build, "bench_startup", ".", reps, {"SHARK_GAME": os.path.abspath(os.path.join(build, "shark-game"))})
    cold, bare = start["BM_ColdStartToFirstFrame"]["ms"], start["BM_BareStoreOpenClose"]["ms"]
    rows.append(row("cold start to the first frame", "%.1f ms" % cold, "<= 300 ms", cold <= 300))
    rows.append(row("  bare open+close of the same store", "%.1f ms (start is %.1fx)" % (bare, cold / bare)))

    # The whole 10-minute game even with --quick: it takes well under a second a run.
    runs = [autoplay(build, 10, seed) for seed in ((1,) if quick else (1, 2, 3))]
    played = min(r[2] for r in runs)
    if played < 600:
        raise SystemExit("the autoplay stopped after %.0f s of its 10 minutes" % played)
    peak = statistics.median(r[0] for r in runs)
    speed = statistics.median(r[1] for r in runs)
    rows.append(row("peak memory of the game, 10-minute autoplay", "%.1f MB" % peak, "<= 60 MB", peak <= 60))
    rows.append(row("autoplay speed, headless runner (10 minutes)", "%.0fx real time" % speed, ">= 1000x", speed >= 1000))
    inproc = bench(build, "bench_game", "BM_AutoplaySpeed", reps)["BM_AutoplaySpeed"]
    speed = inproc["game_seconds_per_real_second"]
    rows.append(row("  in-process, without audio or saving", "%.0fx real time" % speed, ">= 1000x", speed >= 1000))

    frames = bench(build, "bench_render", "BM_OceanFrame|BM_BareFrame", reps,
                   {"SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy"})
    render, bare = frames["BM_OceanFrame"], frames["BM_BareFrame"]
    size = "%dx%d" % (bare["width"], bare["height"])
    rows.append(row("full frame, Mesa software renderer, " + size, "%.1f ms" % render["ms"]))
    rows.append(row("  bare clear-and-present frame, " + size, "%.2f ms (full is %.2fx)" % (bare["ms"], render["ms"] / bare["ms"])))

    width = max(len(r[0]) for r in rows)
    vwidth = max(len(r[1]) for r in rows)
    twidth = max(len(r[2]) for r in rows)
    print("%-*s  %-*s  %-*s  %s" % (width, "figure (median)", vwidth, "measured", twidth, "target", "met"))
    print("-" * (width + vwidth + twidth + 10))
    for label, value, target, met in rows:
        print("%-*s  %-*s  %-*s  %s" % (width, label, vwidth, value, twidth, target, met))


if __name__ == "__main__":
    main()
