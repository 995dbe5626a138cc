#!/usr/bin/env bash
# Resident memory of one long headless autoplay run, after each mission: whether a long process
# keeps what it no longer needs. Prints "mission rss_kB result-line" per mission.
#
# Usage: bench/rss-over-missions.sh [MISSIONS=130] [BINARY=build/release/app/sniper] [CPUS=12,13]
set -euo pipefail
N=${1:-130}
BIN=${2:-build/release/app/sniper}
CPUS=${CPUS:-12,13}
D=$(mktemp -d)
OUT=$(mktemp -d)
trap 'rm -rf "$D" "$OUT"' EXIT
taskset -c "$CPUS" "$BIN" --headless --autoplay --quick-bot --missions "$N" --seed 3 --data-dir "$D" 2>/dev/null |
  while read -r l; do echo "$(date +%s.%N) $l"; done >"$OUT/lines" &
reader=$!
pid=""
for _ in $(seq 1 50); do
  pid=$(pgrep -n -f -- "--data-dir $D" || true)
  [ -n "$pid" ] && break
  sleep 0.1
done
while [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; do
  echo "$(date +%s.%N) $(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null)"
  sleep 0.2
done >"$OUT/rss"
wait "$reader"
python3 - "$OUT" <<'PY'
import sys
out = sys.argv[1]
rss = [(float(a), int(b)) for a, b in (l.split()[:2] for l in open(out + "/rss") if len(l.split()) >= 2)]
done = [(float(l.split()[0]), " ".join(l.split()[1:])) for l in open(out + "/lines") if " mission=" in l]
for i, (t, line) in enumerate(done):
    before = [kb for at, kb in rss if at <= t]
    print(i + 1, before[-1] if before else "-", line)
PY
