#!/usr/bin/env bash
# A light command-line run: "sitelarks-cli info" on the smallest example card
# against "sitelarks-cli --version", whole processes measured in one paired
# hyperfine run, then the system calls of one run of each (strace -c -f):
# file opens and probes, writes to disk and syncs, folders made and removed.
# info only reads the card, so without TMPDIR its instance folder goes on a
# memory filesystem (/dev/shm) when there is one with room; TMPDIR=/tmp shows
# the run with its instance folder on the disk, as the verbs that write have it.
#
#   bash bench/bench_lightrun.sh [BUILD_DIR]    (default: build, a Release build
#                                                 with its examples, as scripts/run.sh makes)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
CLI=$BUILD/bin/sitelarks-cli
CARD=$(ls -S "$BUILD"/examples/*.orv 2>/dev/null | tail -n 1 || true)
if [[ ! -x "$CLI" || -z "$CARD" ]]; then
  echo "no $CLI or no example card in $BUILD/examples (build the sitelarks-cli and sitelarks-examples targets)" >&2
  exit 2
fi
for tool in hyperfine strace; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }
done

echo "card: $CARD ($(stat -c %s "$CARD") bytes), instance folder under ${TMPDIR:-/dev/shm when it has room, else /tmp}"
echo "load: $(uptime)"
hyperfine -N --warmup 5 --runs "${RUNS:-40}" "$CLI --version" "$CLI info $CARD"

report=$(mktemp)
trap 'rm -f "$report"' EXIT
for run in "--version" "info $CARD"; do
  # shellcheck disable=SC2086 # the run's words are separate arguments
  strace -f -c -o "$report" "$CLI" $run >/dev/null
  printf '%-12s' "${run%% *}:"
  awk '$NF ~ /^(openat|access|fsync|fdatasync|mkdir|rmdir|unlink|rename|renameat2|write)$/ { printf " %s %s", $NF, $4 }
       $NF == "total" { printf " (all calls %s)", $4 }' "$report"
  echo
done
