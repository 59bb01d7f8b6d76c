#!/usr/bin/env bash
# Fails when an interface text has no finished English translation: lupdate
# reads the sources into a copy of translations/kestrel_en.ts, and any entry it
# leaves unfinished (a new or changed Chinese text) or whose placeholders
# (%1, %2, ...) differ from the source text's fails the check. Also fails when a
# help page has no English page beside it. Skipped (CTest's skip code 77) where
# lupdate is not installed.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"
lupdate=${LUPDATE:-}
if [ -z "$lupdate" ]; then
    for candidate in /usr/lib/qt6/bin/lupdate "$(command -v lupdate6 || true)" "$(command -v lupdate || true)"; do
        if [ -n "$candidate" ] && [ -x "$candidate" ]; then
            lupdate=$candidate
            break
        fi
    done
fi
if [ -z "$lupdate" ]; then
    echo "translations: lupdate is not installed; the translation check is skipped"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp translations/kestrel_en.ts "$work/kestrel_en.ts"
"$lupdate" -silent -locations none -no-obsolete src -ts "$work/kestrel_en.ts" >"$work/lupdate.log" 2>&1 || {
    cat "$work/lupdate.log"
    exit 1
}
failed=0
# Each <message> of the updated copy: its context, source, translation and state.
if ! perl -0777 -ne '
    my $bad = 0;
    while (/<context>\s*<name>(.*?)<\/name>(.*?)<\/context>/gs) {
        my ($context, $body) = ($1, $2);
        while ($body =~ /<message[^>]*>(.*?)<\/message>/gs) {
            my $message = $1;
            my ($source) = $message =~ /<source>(.*?)<\/source>/s;
            my ($attributes, $translation) = $message =~ /<translation([^>]*)>(.*?)<\/translation>/s;
            ($attributes, $translation) = ($message =~ /<translation([^>]*)\/>/s ? ($1, "") : ("", ""))
                unless defined $translation;
            if ($attributes =~ /type="unfinished"/ || $translation eq "") {
                print "untranslated [$context] $source\n";
                $bad = 1;
                next;
            }
            my $placeholders = sub { join ",", sort { $a <=> $b } ($_[0] =~ /%(\d+)/g) };
            my %seen;
            my $want = join ",", grep { !$seen{$_}++ } split /,/, $placeholders->($source);
            %seen = ();
            my $have = join ",", grep { !$seen{$_}++ } split /,/, $placeholders->($translation);
            if ($want ne $have) {
                print "placeholders differ [$context] $source => $translation\n";
                $bad = 1;
            }
        }
    }
    exit $bad;
' "$work/kestrel_en.ts"; then
    failed=1
fi

for page in src/gui/resources/help/*.html; do
    english="src/gui/resources/help/en/$(basename "$page")"
    if [ ! -f "$english" ]; then
        echo "help page without an English page: $page (expected $english)"
        failed=1
    fi
done

if [ "$failed" -ne 0 ]; then
    echo "translations: translate the entries above in translations/kestrel_en.ts"
    echo "  (refresh it with: $lupdate -locations none -no-obsolete src -ts translations/kestrel_en.ts)"
    exit 1
fi
echo "translations: every interface text has a finished English translation"
