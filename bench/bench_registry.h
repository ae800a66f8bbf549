/*
 * Declares the functions that register benchmarks before Google Benchmark runs them.
 */
#pragma once

void RegisterSearchBenchmarks();
void RegisterCommandBenchmarks();
