#!/usr/bin/env bash
# Regenerates the README's table of figures: for each menu command, the median time of the
# command in the real window and how many complete assignments or grids its search tests;
# then the exhaustive search beside its textbook baseline.
#   bash bench/figures.sh [BUILD_DIR] [REPETITIONS]
set -euo pipefail
build=${1:-$(dirname "$0")/../build}
repetitions=${2:-9}
json=$(QT_QPA_PLATFORM=offscreen "$build/bench/zav_bench" --benchmark_format=json \
    --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true)

# name -> median time in ms, and name -> complete tests, from the JSON report.
figures=$(awk '
    /"name":/ { gsub(/[",]/, "", $2); name = $2 }
    /"aggregate_name": "median"/ { median = 1 }
    /"real_time":/ && median { gsub(/,/, "", $2); time[name] = $2 }
    /"complete_tests":/ && median { gsub(/,/, "", $2); tests[name] = $2 }
    /^    }/ { median = 0 }
    END { for (n in time) printf "%s %s %s\n", n, time[n], (n in tests) ? tests[n] : "-" }
' <<<"$json")

value() { awk -v n="$1_median" -v f="$2" '$1 == n { print $f }' <<<"$figures"; }
row() { # menu, command, item, search
    printf '| %s | %s | %.1f ms | %.0f |\n' "$1" "$2" "$(value "Command/$3" 2)" "$(value "Search/$4" 3)"
}

echo "| Menu | Command | Median time | Complete assignments or grids tested |"
echo "|---|---|---:|---:|"
row "Send+More=Money" "Résolution sans optimisation" Mthode31 SearchSendMoreExhaustive
row "Send+More=Money" "Résolution avec une optimisation MOY" Mthode21 SearchSendMoreMoy
row "Send+More=Money" "Résolution avec une optimisation MAX" Mthode11 SearchSendMoreMax
row "Send+More=Money" "Résoudre le problème (letters may repeat)" Rsoudreleproblme1 \
    SearchSendMoreExhaustive/RepeatedDigitsAllowed
row "Carré magique" "Résolution avec une optimisation MOY" RsolutionavecuneoptimisationMOY1 SearchMagicMoy
row "Carré magique" "Résolution avec une optimisation MAX" RsolutionavecuneoptimisationMAX1 SearchMagicMax
row "Carré magique" "Une seulle soultion" Uneseullesoultion1 SearchMagicFirst
echo
search=$(value Search/SearchSendMoreExhaustive 2)
baseline=$(value Baseline/SearchSendMoreExhaustive 2)
printf 'Exhaustive search alone: %.1f ms; textbook baseline: %.1f ms; ratio 1/%.1f.\n' \
    "$search" "$baseline" "$(awk -v a="$baseline" -v b="$search" 'BEGIN { print a / b }')"
