#!/usr/bin/env bash
# Regenerates the table of figures in docs/speed.md: for each menu command, the median CPU time
# of the command in the real window and of its search alone, each also as a fraction of the
# textbook exhaustive search measured in the same run, and how many complete assignments or
# grids the search tests.
#   bash bench/figures.sh [BUILD_DIR] [REPETITIONS]
set -euo pipefail
build=${1:-$(dirname "$0")/../build/linux}
repetitions=${2:-9}
json=$(QT_QPA_PLATFORM=offscreen "$build/bench/zav_bench" --benchmark_format=json \
    --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true)

# name -> median CPU time in ms, and name -> complete tests, from the JSON report.
figures=$(awk '
    /"name":/ { gsub(/[",]/, "", $2); name = $2 }
    /"aggregate_name": "median"/ { median = 1 }
    /"cpu_time":/ && median { gsub(/,/, "", $2); time[name] = $2 }
    /"complete_tests":/ && median { gsub(/,/, "", $2); tests[name] = $2 }
    /^    }/ { median = 0 }
    END { for (n in time) printf "%s %s %s\n", n, time[n], (n in tests) ? tests[n] : "-" }
' <<<"$json")

value() { awk -v n="$1_median" -v f="$2" '$1 == n { print $f }' <<<"$figures"; }
baseline=$(value Baseline/SearchSendMoreExhaustive 2)
share() { awk -v a="$baseline" -v b="$1" 'BEGIN { printf "1/%.1f", a / b }'; }
row() { # menu, command, item, search
    local command search
    command=$(value "Command/$3" 2)
    search=$(value "Search/$4" 2)
    printf '| %s | %s | %.1f ms | %s | %.1f ms | %s | %.0f |\n' "$1" "$2" "$command" "$(share "$command")" \
        "$search" "$(share "$search")" "$(value "Search/$4" 3)"
}

echo "| Menu | Command | Command | of baseline | Search alone | of baseline | Complete assignments or grids tested |"
echo "|---|---|---:|---:|---:|---:|---:|"
row "Send+More=Money" "Résolution sans optimisation" Mthode31 SearchSendMoreExhaustive
row "Send+More=Money" "Résolution avec une optimisation MOY" Mthode21 SearchSendMoreMoy
row "Send+More=Money" "Résolution avec une optimisation MAX" Mthode11 SearchSendMoreMax
row "Send+More=Money" "Résoudre le problème (letters may repeat)" Rsoudreleproblme1 \
    SearchSendMoreExhaustive/RepeatedDigitsAllowed
row "Carré magique" "Résolution avec une optimisation MOY" RsolutionavecuneoptimisationMOY1 SearchMagicMoy
row "Carré magique" "Résolution avec une optimisation MAX" RsolutionavecuneoptimisationMAX1 SearchMagicMax
row "Carré magique" "Une seulle soultion" Uneseullesoultion1 SearchMagicFirst
echo
printf 'Textbook exhaustive search (the baseline): %.1f ms.\n' "$baseline"
