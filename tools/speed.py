#!/usr/bin/env python3
"""Runs the benchmark target and writes its speed figures, the median of
repeated runs in nanoseconds per value, into README.md between the speed
markers (and prints them). Run from the project's root after the README's
build:  python3 tools/speed.py
The figures depend on the machine and on what else it is doing."""
import json
import os
import subprocess
import sys

import readme_section

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
BENCH = os.path.join(ROOT, "build", "bench", "airy_bench")
REGIONS = ["series", "just above \\|z\\| = 5", "far (20 to 100)", "rotated"]
ZERO_RANGES = {"1/count:10": "table, s = 1 to 10",
               "11/count:64": "expansion, s = 11 to 74",
               "30000/count:64": "expansion, s = 30000 to 30063"}


def main():
    if not os.path.exists(BENCH):
        sys.exit("build the project first: %s is missing" % BENCH)
    run = subprocess.run([BENCH, "--benchmark_repetitions=7",
                          "--benchmark_report_aggregates_only=true",
                          "--benchmark_format=json"],
                         capture_output=True, text=True, check=True)
    report = json.loads(run.stdout)
    ns = {}
    for b in report["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        name = b["run_name"]
        ns[name] = 1e9 / b["items_per_second"]
    front_ends = ["AiryAi", "AiryAiPrime", "AiryBi", "AiryBiPrime",
                  "AiryAiRotated", "AiryAiPrimeRotated"]
    lines = ["| function | " + " | ".join(REGIONS) + " |",
             "|---|" + "---|" * len(REGIONS)]
    for f in front_ends:
        cells = ["%.0f" % ns["BM_FrontEnd<%s>/region:%d" % (f, r)]
                 for r in range(len(REGIONS))]
        lines.append("| `%s` | %s |" % (f, " | ".join(cells)))
    lines += ["", "| function | " + " | ".join(ZERO_RANGES.values()) + " |",
              "|---|" + "---|" * len(ZERO_RANGES)]
    for f in ["AiryTau", "AiryTauPrime"]:
        cells = ["%.0f" % ns["BM_Zero<%s>/from_s:%s" % (f, s)] for s in ZERO_RANGES]
        lines.append("| `%s` | %s |" % (f, " | ".join(cells)))
    context = report["context"]
    body = ("Nanoseconds per value, median of 7 runs of `build/bench/airy_bench`"
            " on %d cores at %.0f MHz:\n\n" % (context["num_cpus"],
                                                context["mhz_per_cpu"])
            + "\n".join(lines) + "\n")
    print(body)
    readme_section.replace("speed", body)


if __name__ == "__main__":
    main()
