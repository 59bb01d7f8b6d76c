#!/usr/bin/env bash
# Checks one part of a staged install: check-install.sh CHECK PREFIX APP_ID VERSION
#   desktop     the desktop entry passes desktop-file-validate and runs "kestrel %u"
#   metainfo    the AppStream metainfo passes appstreamcli validate --no-net
#   programs    bin/kestrel-cli (and bin/kestrel) answer --version and --help;
#               nothing but the two programs is in bin/
#   manpages    both manual pages render with man -l without a warning
#   completion  the bash completion offers the options of kestrel-cli
set -euo pipefail
check=$1 prefix=$2 app_id=$3 version=$4
fail() { echo "check-install: $check: $*" >&2; exit 1; }

case $check in
desktop)
    entry="$prefix/share/applications/$app_id.desktop"
    [ -f "$entry" ] || fail "no $entry"
    desktop-file-validate "$entry" || fail "desktop-file-validate refused $entry"
    grep -qx 'Exec=kestrel %u' "$entry" || fail "Exec is not 'kestrel %u'"
    grep -qx "Icon=$app_id" "$entry" || fail "Icon is not $app_id"
    for size in 16 22 24 32 48 64 128 256; do
        [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png" ] || fail "no ${size}px icon"
    done
    [ -s "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "no scalable icon"
    ;;
metainfo)
    file="$prefix/share/metainfo/$app_id.metainfo.xml"
    [ -f "$file" ] || fail "no $file"
    appstreamcli validate --no-net "$file" || fail "appstreamcli refused $file"
    grep -q "<release version=\"$version\"" "$file" || fail "no release $version"
    ;;
programs)
    ls "$prefix/bin"
    expected="kestrel-cli"
    [ "${KESTREL_CHECK_WINDOW:-0}" = 1 ] && expected="kestrel kestrel-cli"
    [ "$(ls "$prefix/bin" | sort | xargs)" = "$expected" ] || fail "bin/ holds $(ls "$prefix/bin" | xargs)"
    out=$("$prefix/bin/kestrel-cli" --version) || fail "kestrel-cli --version failed"
    [ "$out" = "kestrel-cli $version" ] || fail "kestrel-cli --version printed '$out'"
    "$prefix/bin/kestrel-cli" --help | grep -q '^Usage: kestrel-cli' || fail "kestrel-cli --help"
    if [ "${KESTREL_CHECK_WINDOW:-0}" = 1 ]; then
        out=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/kestrel" --version) || fail "kestrel --version failed"
        [ "$out" = "kestrel $version" ] || fail "kestrel --version printed '$out'"
        QT_QPA_PLATFORM=offscreen "$prefix/bin/kestrel" --help | grep -q '^Usage: kestrel' || fail "kestrel --help"
    fi
    ;;
manpages)
    for page in kestrel kestrel-cli; do
        file="$prefix/share/man/man1/$page.1.gz"
        [ -f "$file" ] || fail "no $file"
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$page.1: $warnings"
        LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$file" | grep -q "Kestrel $version" || fail "$page.1 names no version $version"
    done
    # Every option kestrel-cli knows is in its manual.
    options=$("$prefix/bin/kestrel-cli" --help | grep -o -- '--[a-z][a-z-]*' | sed 's/^--no-/--/' | sort -u)
    text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$prefix/share/man/man1/kestrel-cli.1.gz")
    for option in $options; do
        grep -q -- "$option" <<<"$text" || fail "kestrel-cli.1 does not describe $option"
    done
    ;;
completion)
    file="$prefix/share/bash-completion/completions/kestrel-cli"
    [ -f "$file" ] || fail "no $file"
    bash -n "$file" || fail "syntax"
    [ -f /usr/share/bash-completion/bash_completion ] || fail "bash-completion is not installed"
    result=$(bash -c '
        source /usr/share/bash-completion/bash_completion
        source "$1"
        complete_words() { COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
            COMPREPLY=(); _kestrel_cli kestrel-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
            echo "${COMPREPLY[*]}"; }
        complete_words kestrel-cli --nam
        complete_words kestrel-cli --naming ""
        complete_words kestrel-cli --listing a
        complete_words kestrel-cli --include posts,st' _ "$file")
    [ "$result" = $'--naming\ndesc seq url\napi auto\nposts,stories' ] || fail "offered: $result"
    ;;
*)
    fail "unknown check"
    ;;
esac
echo "check-install: $check: ok"
