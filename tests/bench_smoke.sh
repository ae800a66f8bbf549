#!/usr/bin/env bash
# Runs every benchmark once, briefly, so the benchmark keeps building and running; checks that
# the JSON report names each benchmark as the figures in docs/speed.md expect. Times are not
# checked.
set -euo pipefail
bench=${1:?path to zav_bench}
report=$("$bench" --benchmark_format=json --benchmark_min_time=0.001)
status=0
for name in Search/SearchSendMoreExhaustive Search/SearchSendMoreExhaustive/RepeatedDigitsAllowed \
    Search/SearchSendMoreMoy Search/SearchSendMoreMax Search/SearchMagicMoy Search/SearchMagicMax \
    Search/SearchMagicFirst Baseline/SearchSendMoreExhaustive \
    Command/Rsoudreleproblme1 Command/Mthode11 Command/Mthode21 Command/Mthode31 \
    Command/RsolutionavecuneoptimisationMAX1 Command/RsolutionavecuneoptimisationMOY1 Command/Uneseullesoultion1; do
    if ! grep -q "\"run_name\": \"$name\"" <<<"$report"; then
        echo "FAIL: no benchmark named $name"
        status=1
    fi
done
if grep -q '"error_occurred": true' <<<"$report"; then
    echo "FAIL: a benchmark reported an error"
    status=1
fi
[ "$status" -eq 0 ] && echo "all benchmarks ran"
exit "$status"
