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
    """Peak resident memory (MB) and game seconds per real second of one headless autoplay."""
    folder = tempfile.mkdtemp(prefix="shark-autoplay-")
    proc = subprocess.Popen([os.path.join(build, "shark-game"), "--headless", "--autoplay", "--minutes", str(minutes),
                             "--seed", str(seed), "--store", os.path.join(folder, "save.db")],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    output = proc.stdout.read().decode()
    _, status, usage = os.wait4(proc.pid, 0)
    if status != 0:
        raise SystemExit("autoplay run failed with status %d" % status)
    summary = json.loads(output.strip().splitlines()[-1])
    return usage.ru_maxrss / 1024.0, summary["speedup"]


def main():
    build = sys.argv[1]
    quick = "--quick" in sys.argv
    reps = 3 if quick else 5
    rows = []

    game = bench(build, "bench_game", "BM_GameFrame(NormalLoad|2000Prey)", reps)
    for name, label in (("BM_GameFrameNormalLoad", "frame logic, normal load"),
                        ("BM_GameFrame2000Prey", "frame logic, 2,000 live prey")):
        ms = game[name]["ms"]
        target = "< 1 ms" if "2000" in name else ""
        rows.append((label, "%.3f ms (%.1f%% of 8.33 ms)" % (ms, 100 * ms / FRAME_MS), target,
                     ms < 1.0 if target else None))

    physics = bench(build, "bench_physics", "BM_PhysicsStep/2000/", reps)["BM_PhysicsStep"]
    rows.append(("physics step, 2,000 bodies", "%.3f ms (%.1f%% of 8.33 ms)" % (physics["ms"], 100 * physics["ms"] / FRAME_MS),
                 "", None))

    grown = bench(build, "bench_grown_world", "BM_GrownWorldStep", reps)
    fitted, fixed = grown["BM_GrownWorldStep/cell:0"]["ms"], grown["BM_GrownWorldStep/cell:4"]["ms"]
    rows.append(("physics step, late game (200 prey of 4-30 m)", "%.3f ms (%.3f ms on fixed 4 m cells)" % (fitted, fixed),
                 "", None))

    start = bench(build, "bench_startup", ".", reps, {"SHARK_GAME": os.path.abspath(os.path.join(build, "shark-game"))})
    cold, bare = start["BM_ColdStartToFirstFrame"]["ms"], start["BM_BareStoreOpenClose"]["ms"]
    rows.append(("cold start to the first frame", "%.1f ms" % cold, "< 300 ms", cold < 300))
    rows.append(("  bare open+close of the same store", "%.1f ms (start is %.1fx)" % (bare, cold / bare), "", None))

    minutes = 2 if quick else 10
    runs = [autoplay(build, minutes, seed) for seed in (1, 2, 3)]
    peak = statistics.median(r[0] for r in runs)
    speed = statistics.median(r[1] for r in runs)
    rows.append(("peak memory, %d-minute autoplay" % minutes, "%.1f MB" % peak, "< 60 MB", peak < 60))
    rows.append(("autoplay speed (headless runner)", "%.0fx real time" % speed, ">= 2000x", speed >= 2000))
    inproc = bench(build, "bench_game", "BM_AutoplaySpeed", reps)["BM_AutoplaySpeed"]
    rows.append(("  in-process, without audio or saving", "%.0fx real time" % inproc["game_seconds_per_real_second"],
                 "", None))

    render = bench(build, "bench_render", "BM_OceanFrame", reps,
                   {"SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy"})["BM_OceanFrame"]
    rows.append(("full frame, Mesa software renderer", "%.1f ms" % render["ms"], "", None))

    width = max(len(r[0]) for r in rows)
    vwidth = max(len(r[1]) for r in rows)
    print("%-*s  %-*s  %-9s  %s" % (width, "figure (median)", vwidth, "measured", "target", "met"))
    print("-" * (width + vwidth + 20))
    for label, value, target, met in rows:
        print("%-*s  %-*s  %-9s  %s" % (width, label, vwidth, value, target, "" if met is None else ("yes" if met else "NO")))


if __name__ == "__main__":
    main()
