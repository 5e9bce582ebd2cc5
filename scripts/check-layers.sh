#!/usr/bin/env bash
# Lists every #include in src/ that runs up a layer or sideways to a layer of
# the same height, e.g.
#   src/publish/snapshot.cpp:6: publish includes commands/carddocument.h
# The order is the one at the top of the root CMakeLists.txt; a folder of src/
# that is in no layer is listed too. Exits 1 when it listed anything.
#
#   scripts/check-layers.sh            checks this checkout
#   scripts/check-layers.sh DIR        checks the source tree in DIR
set -euo pipefail
ROOT=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# Lowest first. Folders joined by "," share a height: document and motion are
# one target (the model), but document still does not include motion, so
# motion stands above it; search and wizard, and cli, editor and app, are
# side by side and do not include each other.
ORDER=${SITELARKS_LAYER_ORDER:-"base media document motion publish search,wizard commands cli,editor app"}

cd "$ROOT/src"
set +e
{ grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][a-z_]+/' . |
awk -v order="$ORDER" '
BEGIN {
    n = split(order, layers, " ")
    for (i = 1; i <= n; i++) {
        m = split(layers[i], names, ",")
        for (j = 1; j <= m; j++) height[names[j]] = i
    }
    found = 0
}
{
    # ./publish/snapshot.cpp:6:#include "commands/carddocument.h"
    split($0, parts, ":")
    file = substr(parts[1], 3)
    line = parts[2]
    from = file; sub(/\/.*/, "", from)
    target = $0; sub(/^[^<"]*[<"]/, "", target); sub(/[>"].*$/, "", target)
    to = target; sub(/\/.*/, "", to)
    if (!(to in height) && system("test -d \"" to "\"") != 0) next   # not one of ours (e.g. <QtCore/...>)
    if (from == to) next
    if (!(from in height)) { printf "src/%s:%s: %s is in no layer (includes %s)\n", file, line, from, target; found = 1; next }
    if (!(to in height)) { printf "src/%s:%s: %s includes %s, which is in no layer\n", file, line, from, target; found = 1; next }
    if (height[to] > height[from]) { printf "src/%s:%s: %s includes %s (up)\n", file, line, from, target; found = 1 }
    else if (height[to] == height[from]) { printf "src/%s:%s: %s includes %s (sideways)\n", file, line, from, target; found = 1 }
}
END { exit found }
'; } | sort -t: -k1,1 -k2,2n
status=${PIPESTATUS[0]}
set -e
if [[ $status -eq 0 ]]; then
    echo "no include runs up a layer"
fi
exit "$status"
