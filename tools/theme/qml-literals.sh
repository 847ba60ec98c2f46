#!/usr/bin/env bash
# Counts the look's literals left in the views (QML files under qml/,
# outside the theme): colour literals ("#rgb", "#rrggbb", "#aarrggbb"),
# sizes scaled from a design canvas ("N * minRatio", "N * widthRatio"...),
# and among those the font sizes ("font.pixelSize: ... N * ratio").
#
#   qml-literals.sh [source dir]           totals, and the table's files
#   qml-literals.sh --check [source dir]   fails on a colour literal or a
#       scaled font size in a file beyond what tools/theme/colour-literals.txt
#       and tools/theme/font-size-literals.txt allow it (the banner
#       catalogue's colours are data: never counted)
#   qml-literals.sh --baseline [source dir]  rewrites those allowances
set -euo pipefail

mode=report
case "${1:-}" in
    --check) mode=check; shift ;;
    --baseline) mode=baseline; shift ;;
esac
root=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
colour_allowance="$root/tools/theme/colour-literals.txt"
font_allowance="$root/tools/theme/font-size-literals.txt"
colour='"#([0-9a-fA-F]{3}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8})"'
size='[0-9]+(\.[0-9]+)? \* ([A-Za-z_]+\.)*(minRatio|widthRatio|heightRatio|ratio|r)\b'
font_line='font\.pixelSize:.*'

cd "$root"
mapfile -t files < <(find qml -name '*.qml' ! -path qml/controls/Theme.qml ! -path qml/banners/BannerCatalogue.qml | sort)

count() { # pattern file
    { grep -oE "$1" "$2" || true; } | wc -l
}

font_sizes() { # files...: the scaled sizes written on font.pixelSize lines
    { grep -hE "$font_line" "$@" || true; } | { grep -oE "$size" || true; }
}

font_count() { # file
    font_sizes "$1" | wc -l
}

case $mode in
report)
    echo "colour literals: $(cat "${files[@]}" | grep -oE "$colour" | wc -l)" \
         "($(cat "${files[@]}" | grep -oE "$colour" | tr 'A-F' 'a-f' | sort -u | wc -l) distinct)"
    echo "scaled sizes: $(cat "${files[@]}" | grep -oE "$size" | wc -l)" \
         "(of which N * minRatio: $(cat "${files[@]}" | grep -oE '[0-9]+(\.[0-9]+)? \* ([A-Za-z_]+\.)*minRatio\b' | wc -l))"
    echo "scaled font sizes: $(font_sizes "${files[@]}" | wc -l)"
    echo "lines of the table's files:"
    wc -l qml/table/*.qml | sort -n | tail -n +1
    ;;
baseline)
    {
        echo "# Colour literals each view may still hold (tools/theme/qml-literals.sh"
        echo "# --baseline writes it): a new one belongs in qml/controls/Theme.qml."
        for f in "${files[@]}"; do
            n=$(count "$colour" "$f")
            if [ "$n" -gt 0 ]; then echo "$f $n"; fi
        done
    } > "$colour_allowance"
    {
        echo "# Scaled font sizes written as literals each view may still hold"
        echo "# (tools/theme/qml-literals.sh --baseline writes it): a new one takes"
        echo "# a role of the type scale in qml/controls/Theme.qml."
        for f in "${files[@]}"; do
            n=$(font_count "$f")
            if [ "$n" -gt 0 ]; then echo "$f $n"; fi
        done
    } > "$font_allowance"
    echo "wrote $colour_allowance and $font_allowance"
    ;;
check)
    failed=0
    for f in "${files[@]}"; do
        n=$(count "$colour" "$f")
        allowed=$(awk -v f="$f" '$1 == f { print $2 }' "$colour_allowance")
        allowed=${allowed:-0}
        if [ "$n" -gt "$allowed" ]; then
            echo "$f: $n colour literals, $allowed allowed; name the colour in qml/controls/Theme.qml:" >&2
            grep -nE "$colour" "$f" >&2
            failed=1
        fi
        n=$(font_count "$f")
        allowed=$(awk -v f="$f" '$1 == f { print $2 }' "$font_allowance")
        allowed=${allowed:-0}
        if [ "$n" -gt "$allowed" ]; then
            echo "$f: $n scaled font sizes, $allowed allowed; use a type role of qml/controls/Theme.qml:" >&2
            grep -nE "$font_line" "$f" | grep -E "$size" >&2
            failed=1
        fi
    done
    if [ $failed -eq 0 ]; then echo "no new colour literal or scaled font size in ${#files[@]} views"; fi
    exit $failed
    ;;
esac
