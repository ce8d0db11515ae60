#!/usr/bin/env bash
# Runs the real game on its first screen under a virtual X server and reports
# the CPU it takes: its main thread, the software rasterizer's threads
# (llvmpipe), the rest of its threads and the whole process, in % of one
# core, with its updates and presented frames per second.
#   scripts/cpu-bench.sh [SECONDS] [WIDTHxHEIGHT...]
# Defaults: 10 s at 800x600 and at 1920x1200. Each size is the virtual
# screen's; a first run (no settings file) fits the back buffer to it, and
# the back-buffer size the game logged is reported beside it. Builds the game
# and the update counter (bench/step_counter.cpp) first. The environment is
# passed on, SDL_AUDIODRIVER included.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# The per-size run, inside its own X server.
if [ "${1:-}" = "--inside" ]; then
  seconds=$2
  game=$(mktemp -d)
  trap 'rm -rf "$game"' EXIT
  mkdir -p "$game/data"
  cp build/quarndelve "$game/"
  cp build/data/game.dat "$game/data/"
  counts="$game/counts"

  LD_PRELOAD="$root/build/bench/libqd_step_counter.so" QD_STEP_COUNTS="$counts" \
    LIBGL_ALWAYS_SOFTWARE=1 XDG_RUNTIME_DIR="$game/run" \
    "$game/quarndelve" >"$game/stdout.txt" 2>"$game/stderr.txt" &
  pid=$!

  # updates presents
  read_counts() {
    local words=""
    [ -s "$counts" ] && words=$(od -An -tu8 -N16 "$counts" | awk '{print $1, $2}')
    echo "${words:-0 0}"
  }
  # One line per thread: tid, name, CPU ticks (user + system).
  read_threads() {
    local stat line
    for stat in /proc/"$pid"/task/*/stat; do
      line=$(cat "$stat" 2>/dev/null) || continue
      local tid=${line%% *} name=${line#*(}
      name=${name%)*}
      local rest=${line##*) }
      # Fields after the name: state is the 1st, utime the 12th, stime the 13th.
      echo "$tid $name $(echo "$rest" | awk '{print $12 + $13}')"
    done
  }
  now() { date +%s.%N; }

  for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    set -- $(read_counts)
    [ "$1" -ge 60 ] && break
    sleep 0.1
  done
  if ! kill -0 "$pid" 2>/dev/null || [ "$(read_counts | cut -d' ' -f1)" -lt 60 ]; then
    echo "the game did not reach its first screen:" >&2
    cat "$game/stderr.txt" >&2
    [ -f "$game/save/log.txt" ] && iconv -f CP932 -t UTF-8 "$game/save/log.txt" >&2
    kill -TERM "$pid" 2>/dev/null || true
    exit 1
  fi
  sleep 2  # past the start-up

  t0=$(now); c0=$(read_counts); s0=$(read_threads)
  sleep "$seconds"
  t1=$(now); c1=$(read_counts); s1=$(read_threads)

  kill -TERM "$pid"
  wait "$pid" || true
  display=$(iconv -f CP932 -t UTF-8 "$game/save/log.txt" | sed -n 's/^Using display : Width=\([0-9]*\),Height=\([0-9]*\).*/\1x\2/p' | tail -1)
  iconv -f CP932 -t UTF-8 "$game/save/log.txt" | grep -q '^Initializing success!' ||
    { echo "the game did not start:" >&2; iconv -f CP932 -t UTF-8 "$game/save/log.txt" >&2; exit 1; }

  hz=$(getconf CLK_TCK)
  awk -v pid="$pid" -v t0="$t0" -v t1="$t1" -v hz="$hz" -v c0="$c0" -v c1="$c1" -v size="$display" \
      -v s0="$s0" -v s1="$s1" 'BEGIN {
    n = split(s0, a, "\n"); for (i = 1; i <= n; i++) { split(a[i], f, " "); start[f[1]] = f[3] }
    n = split(s1, a, "\n")
    for (i = 1; i <= n; i++) {
      split(a[i], f, " "); d = f[3] - start[f[1]]
      if (f[1] == pid) main += d; else if (f[2] ~ /^llvmpipe/) raster += d; else other += d
    }
    wall = t1 - t0; pct = 100 / (hz * wall)
    split(c0, x, " "); split(c1, y, " ")
    updates = (y[1] - x[1]) / wall; presents = (y[2] - x[2]) / wall
    printf "back buffer %-9s main thread %5.1f%%  rasterizer %5.1f%%  other threads %4.1f%%  process %5.1f%%  " \
           "updates/s %5.1f  presents/s %5.1f", size, main * pct, raster * pct, other * pct, \
           (main + raster + other) * pct, updates, presents
    if (presents > 0) printf "  rasterizer %.1f ms CPU per present", raster / hz * 1000 / (presents * wall)
    printf "\n"
  }'
  exit 0
fi

seconds=${1:-10}
[ $# -gt 0 ] && shift
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(800x600 1920x1200)

source scripts/deps.sh
qd_ensure_packages
qd_build default quarndelve qd_step_counter >/dev/null
# The build packs the data only as part of everything.
[ -f build/data/game.dat ] || qd_build default >/dev/null

for size in "${sizes[@]}"; do
  printf "screen %-10s " "$size"
  xvfb-run -a -s "-screen 0 ${size}x24" "$root/scripts/cpu-bench.sh" --inside "$seconds"
done
