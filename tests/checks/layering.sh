#!/usr/bin/env bash
# Fails when a file of the engine includes from a layer above its own.
# The order is the one written at the top of src/core/CMakeLists.txt:
#   util <- net <- sources <- settings <- download <- remote <- app
# and nothing in src/core includes from src/gui or src/cli (nor Qt's GUI modules).
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
layers=(util net sources settings download remote app)
rank() {
    local i
    for i in "${!layers[@]}"; do
        [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
    done
    echo -1
}
bad=0
cd "$root/src/core"
for layer in "${layers[@]}"; do
    own=$(rank "$layer")
    [ -d "$layer" ] || continue
    while IFS=: read -r file line text; do
        target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^/"]+)\/.*/\1/' <<<"$text")
        case "$target" in
        gui | cli)
            echo "src/core/$file:$line: the engine includes from $target: $text"
            bad=1
            continue
            ;;
        esac
        theirs=$(rank "$target")
        [ "$theirs" -lt 0 ] && continue
        if [ "$theirs" -gt "$own" ]; then
            echo "src/core/$file:$line: $layer includes from $target, a later layer: $text"
            bad=1
        fi
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$layer" || true)
    if grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Qt(Gui|Widgets|WebEngine[A-Za-z]*)/' "$layer"; then
        echo "src/core/$layer: the engine includes a GUI module of Qt"
        bad=1
    fi
done
# Every folder of the engine must have its place in the order.
for dir in */; do
    dir=${dir%/}
    if [ "$(rank "$dir")" -lt 0 ]; then
        echo "src/core/$dir: a folder with no place in the layer order"
        bad=1
    fi
done
[ "$bad" = 0 ] && echo "layering: every include of src/core follows util <- net <- sources <- settings <- download <- remote <- app"
exit "$bad"
