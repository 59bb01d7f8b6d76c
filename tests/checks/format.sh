#!/usr/bin/env bash
# Fails when a C++ file of the project does not follow .clang-format.
# Skipped (CTest's skip code 77) where clang-format is not installed.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"
tool=${CLANG_FORMAT:-clang-format}
if ! command -v "$tool" >/dev/null 2>&1; then
    echo "format: $tool is not installed; the formatting check is skipped"
    exit 77
fi
mapfile -d '' files < <(find src tests tools bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if "$tool" --dry-run -Werror "${files[@]}"; then
    echo "format: ${#files[@]} files follow .clang-format"
else
    echo "format: run '$tool -i' on the files above (or scripts/format.sh)"
    exit 1
fi
