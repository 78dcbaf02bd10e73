#!/usr/bin/env bash
# The balance report: the bot plays the whole game from a fresh save on several seeds side by side
# (one process each, as many at once as the machine has cores), books every game minute in a CSV,
# and draws the pacing with gnuplot.
#
#   scripts/balance.sh [--minutes M] [--seeds N] [--profile offers|none|both] [--out DIR] [--png PATH]
#                      [--content DIR]
#
# Defaults: 120 minutes, 8 seeds, both profiles ("offers" takes every reward offer, "none" takes
# none), CSVs and the summary under build/balance/, the picture at docs/balance.png, the game's own
# content/ (--content plays a copy of it instead, to compare a change with the shipped values).
# SHARK_GAME names another game binary (default: build/release/shark-game, built when missing).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
minutes=120
seeds=8
profile=both
out="$root/build/balance"
png="$root/docs/balance.png"
content=""
usage() {
  echo "usage: scripts/balance.sh [--minutes M] [--seeds N] [--profile offers|none|both] [--out DIR] [--png PATH] [--content DIR]" >&2
  exit 2
}
while [ $# -gt 0 ]; do
  [ $# -ge 2 ] || usage
  case "$1" in
    --minutes) minutes="$2" ;;
    --seeds) seeds="$2" ;;
    --profile) profile="$2" ;;
    --out) out="$2" ;;
    --png) png="$2" ;;
    --content) content="$2" ;;
    *) usage ;;
  esac
  shift 2
done
[[ "$minutes" =~ ^[0-9]+$ && "$minutes" -ge 1 ]] || { echo "balance: --minutes needs a whole number of 1 or more" >&2; exit 2; }
[[ "$seeds" =~ ^[0-9]+$ && "$seeds" -ge 1 ]] || { echo "balance: --seeds needs a whole number of 1 or more" >&2; exit 2; }
case "$profile" in
  offers) profiles=(offers) ;;
  none) profiles=(none) ;;
  both) profiles=(offers none) ;;
  *) echo "balance: --profile needs offers, none or both" >&2; exit 2 ;;
esac
command -v gnuplot >/dev/null || { echo "balance: gnuplot is missing (scripts/setup.sh installs gnuplot-nox)" >&2; exit 1; }

game="${SHARK_GAME:-$root/build/release/shark-game}"
if [ -z "${SHARK_GAME:-}" ] && [ ! -x "$game" ]; then
  (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target shark-game >/dev/null)
fi
[ -x "$game" ] || { echo "balance: no game binary at $game" >&2; exit 1; }
[ -z "$content" ] || [ -d "$content" ] || { echo "balance: no content folder at $content" >&2; exit 2; }

mkdir -p "$out"
rm -f "$out"/*.csv "$out"/*.db "$out"/*.db-wal "$out"/*.db-shm "$out"/*.log
jobs=()
for p in "${profiles[@]}"; do
  for ((s = 1; s <= seeds; s++)); do jobs+=("$p $s"); done
done
# One game per core at a time; each plays on its own fresh save.
play() {
  if ! "$game" --headless --autoplay --seed "$2" --minutes "$minutes" --profile "$1" ${content:+--content "$content"} \
      --store "$out/$1-seed$2.db" --csv "$out/$1-seed$2.csv" >"$out/$1-seed$2.log" 2>&1; then
    echo "balance: the $1 game of seed $2 failed:" >&2
    tail -5 "$out/$1-seed$2.log" >&2
    return 1
  fi
}
export -f play
export game minutes out content
started=$(date +%s.%N)
printf '%s\n' "${jobs[@]}" | xargs -P "$(nproc)" -L 1 bash -c 'play "$@"' _
finished=$(date +%s.%N)
rm -f "$out"/*.db "$out"/*.db-wal "$out"/*.db-shm
played=$(awk -v a="$started" -v b="$finished" 'BEGIN { printf "%.1f", b - a }')
echo "balance: ${#jobs[@]} games of $minutes minutes (${profiles[*]}, $seeds seeds) played in $played s on $(nproc) cores"

python3 "$root/scripts/balance-report.py" --dir "$out" --minutes "$minutes" --profiles "${profiles[@]}" --png "$png" \
  --played "$played"
gnuplot -e "dir='$out'; png='$png'; minutes=$minutes; profiles='${profiles[*]}'" "$root/scripts/balance-plot.gp"
echo "balance: the picture is $png, the summary $out/summary.md"
