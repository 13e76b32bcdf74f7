#!/usr/bin/python3
"""Measures the module's accuracy and writes docs/accuracy_map.png,
docs/accuracy.md and the accuracy section of README.md; with --accurate the
same for the accurate family (docs/accurate_map.png, docs/accurate_grid.md,
the README's accuracy-accurate section), on the same points and by the same
measure, so the two can be set side by side.

Run after building (the README's build command):
    /usr/bin/python3 tools/accuracy.py [--accurate] [--jobs N] [--eval EVAL]
                                       [--check]
With --check it writes nothing and exits 1 if a file or section is not what
it would write. It needs Debian's python3-matplotlib and python3-mpmath; each
run takes about two minutes on four cores (tools/regenerate.py --check --docs,
both runs and the rest, took 241 s). It feeds points to
build/airy_eval, the module behind a small reading and printing program,
and compares its values with mpmath's at 30 digits. The points are fixed, so
running it twice writes the same files.

Errors are relative: |computed - exact| / |exact|, except on the negative
real axis, where Ai and Bi oscillate through zeros; there the error is taken
relative to the envelope sqrt(Ai^2 + Bi^2) (and sqrt(Ai'^2 + Bi'^2) for the
derivatives).
"""
import io
import math
import multiprocessing
import os
import random
import statistics
import subprocess
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import mpmath as mp  # noqa: E402

from airylib import outputs, paths  # noqa: E402

EVAL = [paths.default_eval()]
NAMES = ["Ai", "Ai'", "Bi", "Bi'"]
BOUND = 2.0943951023931953
FLOOR = 1e-17  # errors below this (exact results) are shown at this level
GRID_STEP = 0.125
GRID_HALF = 20.0


def module_values(points):
    """The module's four values at each point, from build/airy_eval."""
    text = "".join("z %r %r\n" % (re_, im) for re_, im in points)
    out = subprocess.run(EVAL, input=text, capture_output=True, text=True,
                         check=True).stdout.split("\n")
    values = []
    for line in out[:len(points)]:
        parts = [float.fromhex(p) for p in line.split()]
        values.append([complex(parts[2 * i], parts[2 * i + 1]) for i in range(4)])
    return values


def exact_and_envelope(point):
    """The four values at 30 digits, and the envelopes of Ai, Bi and of
    their derivatives."""
    with mp.workdps(30):
        z = mp.mpc(*point)
        vals = [mp.airyai(z), mp.airyai(z, 1), mp.airybi(z), mp.airybi(z, 1)]
        env = mp.sqrt(abs(vals[0]) ** 2 + abs(vals[2]) ** 2)
        env_prime = mp.sqrt(abs(vals[1]) ** 2 + abs(vals[3]) ** 2)
    # In the order of NAMES: Ai, Ai', Bi, Bi'.
    return vals, (env, env_prime, env, env_prime)


def errors(points, jobs, on_negative_axis=False):
    """Per point, the four errors (relative, or relative to the envelope);
    jobs worker processes find the exact values (None: one per core)."""
    computed = module_values(points)
    with multiprocessing.Pool(jobs) as pool:
        exact = pool.map(exact_and_envelope, points, chunksize=64)
    result = []
    for got, (vals, envs) in zip(computed, exact):
        row = []
        for i in range(4):
            diff = abs(mp.mpc(got[i]) - vals[i])
            scale = envs[i] if on_negative_axis else abs(vals[i])
            row.append(max(float(diff / scale), FLOOR))
        result.append(row)
    return result


def grid():
    n = int(round(2 * GRID_HALF / GRID_STEP)) + 1
    axis = [-GRID_HALF + i * GRID_STEP for i in range(n)]
    return axis, [(x, y) for y in axis for x in axis]


def region_of(point):
    r = abs(complex(*point))
    if r <= 5:
        angle = math.atan2(point[1], point[0]) if r > 0 else 0.0
        return "rotated series" if abs(angle) > BOUND else "series"
    for upper, name in [(6, "5 < |z| <= 6"), (10, "6 < |z| <= 10"),
                        (20, "10 < |z| <= 20")]:
        if r <= upper:
            return name
    return None


def far_points():
    rng = random.Random(5)
    pts = []
    for _ in range(3000):
        r = rng.uniform(20.0001, 100)
        a = rng.uniform(-math.pi, math.pi)
        pts.append((r * math.cos(a), r * math.sin(a)))
    return pts


def axis_points(sign):
    return [(sign * (0.05 * k + 0.0123), 0.0) for k in range(2000)]


def summarize(rows):
    cells = []
    for i in range(4):
        column = [row[i] for row in rows]
        cells.append("%.1e / %.1e" % (statistics.median(column), max(column)))
    return cells


# What the measured family is called and where its results go.
FAMILY = {"what": "module", "title": "Accuracy", "map": paths.ACCURACY_MAP,
          "md": paths.ACCURACY_TABLES, "section": "accuracy",
          "zeros": ("AiryTau", "AiryTauPrime")}
ACCURATE = {"what": "accurate family",
            "title": "Accuracy of the accurate family on the module's points",
            "map": paths.ACCURATE_MAP, "md": paths.ACCURATE_GRID,
            "section": "accuracy-accurate", "zeros": ("−a_s", "−a′_s")}


def draw(axis, grid_errors):
    """The map of the errors on the grid, as the bytes of a PNG file."""
    n = len(axis)
    fig, panels = plt.subplots(2, 2, figsize=(11, 10), constrained_layout=True)
    theta = [2 * math.pi * k / 400 for k in range(401)]
    for i, ax in enumerate(panels.flat):
        image = [[math.log10(grid_errors[y * n + x][i]) for x in range(n)]
                 for y in range(n)]
        shown = ax.imshow(image, origin="lower", cmap="viridis", vmin=-17,
                          vmax=-5, extent=[-GRID_HALF, GRID_HALF, -GRID_HALF,
                                           GRID_HALF], interpolation="nearest")
        ax.plot([5 * math.cos(t) for t in theta], [5 * math.sin(t) for t in theta],
                color="white", linewidth=0.8)
        for sign in (1, -1):
            ax.plot([0, 30 * math.cos(sign * 2 * math.pi / 3)],
                    [0, 30 * math.sin(sign * 2 * math.pi / 3)],
                    color="white", linewidth=0.8, linestyle="--")
        ax.set_xlim(-GRID_HALF, GRID_HALF)
        ax.set_ylim(-GRID_HALF, GRID_HALF)
        ax.set_title("log10 relative error of %s(z)" % NAMES[i])
        ax.set_xlabel("Re z")
        ax.set_ylabel("Im z")
    fig.colorbar(shown, ax=panels, shrink=0.6, label="log10 relative error")
    fig.suptitle("Accuracy of the %s: the circle |z| = 5 and the rays "
                 "arg z = ±2π/3 in white" % FAMILY["what"])
    image = io.BytesIO()
    fig.savefig(image, format="png", dpi=80, metadata={"Software": None})
    plt.close(fig)
    return image.getvalue()


def zero_table():
    """The table of zeros, and per s the two errors in ulps and relative."""
    text = "".join("tau %d\n" % s for s in ZERO_ROOTS)
    out = subprocess.run(EVAL, input=text, capture_output=True, text=True,
                         check=True).stdout.split("\n")
    lines = ["| s | %s | error (ulps) | %s | error (ulps) |" % FAMILY["zeros"],
             "|---|---|---|---|---|"]
    measured = {}
    for s, line in zip(ZERO_ROOTS, out):
        tau, tau_prime = (float.fromhex(p) for p in line.split())
        row = ["%d" % s]
        measured[s] = []
        with mp.workdps(40):
            for value, exact in ((tau, -mp.airyaizero(s)),
                                 (tau_prime, -mp.airyaizero(s, derivative=1))):
                ulp = math.ulp(float(exact))
                ulps = float(abs(value - exact) / ulp)
                row += [repr(value), "%.2f" % ulps]
                measured[s].append((ulps, float(abs(value - exact) / exact)))
        lines.append("| " + " | ".join(row) + " |")
    return lines, measured


# Far out: the decades of |z| on the positive axis, on rays inside the
# sector and on its edge, and the negative axis out to where the method
# stops (the phase of its sine and cosine passes 2^53 at about x = -5.7e10).
FAR_MODULI = [10.0 ** k for k in range(2, 11)]
FAR_NEGATIVE = FAR_MODULI + [3e10, 5.7e10, 6e10, 1e11, 3e11]
FAR_RAYS = [("x > 0", 0.0), ("arg z = π/3", math.pi / 3),
            ("arg z = 2π/3", BOUND)]


def far_cell(got, exact, scale):
    """The error of one value, or what stands in for it: the evaluation
    stopped (a fault), or the true value lies outside the double range."""
    if math.isnan(got.real) or math.isnan(got.imag):
        return "stops"
    magnitude = abs(exact)
    if magnitude > sys.float_info.max or magnitude < 2.0 ** -1074:
        return "%s, gives %.2g" % ("> max" if magnitude > 1 else "< min",
                                   abs(got))
    return "%.1e" % float(abs(mp.mpc(got) - exact) / scale)


def far_table(jobs):
    """Rows of the far table: the ray, |z|, and the four errors (relative,
    relative to the envelope on the negative axis)."""
    rows = []
    for label, angle in FAR_RAYS:
        for r in FAR_MODULI:
            rows.append((label, r, (r * math.cos(angle), r * math.sin(angle))))
    for r in FAR_NEGATIVE:
        rows.append(("x < 0 (to the envelope)", r, (-r, 0.0)))
    points = [point for _, _, point in rows]
    computed = module_values(points)
    with multiprocessing.Pool(jobs) as pool:
        exact = pool.map(exact_and_envelope, points, chunksize=4)
    lines = ["| where | \\|z\\| | " + " | ".join(NAMES) + " |",
             "|---|---|" + "---|" * 4]
    for (label, r, point), got, (vals, envs) in zip(rows, computed, exact):
        negative = point[0] < 0
        cells = [far_cell(got[i], vals[i], envs[i] if negative else abs(vals[i]))
                 for i in range(4)]
        lines.append("| %s | %.2g | %s |" % (label, r, " | ".join(cells)))
    return lines


ZERO_ROOTS = list(range(1, 11)) + [11, 12, 20, 100, 1000, 32767]


def main():
    parser = outputs.parser(__doc__)
    outputs.add_check(parser)
    parser.add_argument("--eval", default=EVAL[0],
                        help="the evaluator (default: %(default)s)")
    parser.add_argument("--jobs", type=int, metavar="N",
                        help="worker processes for the exact values "
                             "(default: one per core)")
    parser.add_argument("--accurate", action="store_true",
                        help="measure the accurate family instead")
    arguments = parser.parse_args()
    jobs = arguments.jobs
    EVAL[0] = arguments.eval
    if arguments.accurate:
        EVAL.append("--accurate")
        FAMILY.update(ACCURATE)
    if not os.access(EVAL[0], os.X_OK):
        sys.exit("build the project first: %s is missing" % EVAL[0])
    return outputs.finish(generate(arguments.accurate, jobs), arguments.check,
                          "tools/accuracy.py" + (" --accurate"
                                                 if arguments.accurate else ""))


def generate(accurate, jobs):
    """The map, the tables and the README's section of one family."""
    axis, points = grid()
    grid_errors = errors(points, jobs)
    image = draw(axis, grid_errors)

    regions = {}
    for point, row in zip(points, grid_errors):
        name = region_of(point)
        if name is not None:
            regions.setdefault(name, []).append(row)
    regions["20 < |z| <= 100"] = errors(far_points(), jobs)
    regions["real axis, 0 < x <= 100"] = errors(axis_points(1), jobs)
    regions["real axis, -100 <= x < 0 (to the envelope)"] = errors(
        axis_points(-1), jobs, on_negative_axis=True)

    order = ["series", "rotated series", "5 < |z| <= 6", "6 < |z| <= 10",
             "10 < |z| <= 20", "20 < |z| <= 100", "real axis, 0 < x <= 100",
             "real axis, -100 <= x < 0 (to the envelope)"]
    table = ["| region | points | " + " | ".join(NAMES) + " |",
             "|---|---|" + "---|" * 4]
    for name in order:
        label = name.replace("|", "\\|").replace("<=", "≤")
        table.append("| %s | %d | %s |" % (label, len(regions[name]),
                                          " | ".join(summarize(regions[name]))))
    if accurate:
        body = ("The accurate family on the same points, by the same "
                "measure. Plain relative error grows near the complex zeros "
                "of Bi and Bi′ close to arg z = ±π/3, where the largest "
                "figures here are; relative to the size of the "
                "connection-formula terms, as docs/accurate_accuracy.md "
                "measures on its own points, no value is more than 4.5e-16 off:\n\n"
                + "\n".join(table) + "\n\n"
                "The zeros a_s and a′_s (as magnitudes) against 40-digit "
                "zeros, in units in the last place:\n\n"
                + "\n".join(zero_table()[0]) + "\n")
    else:
        zeros, measured = zero_table()
        table_ulps = [u for s in range(1, 11) for u, _ in measured[s]]
        nearest = sum(1 for u in table_ulps if u <= 0.5)
        worst = max(table_ulps)
        body = ("Median / largest relative error per region "
                "(the series regions are inside |z| ≤ 5, with |arg z| ≤ 2π/3 "
                "and beyond):\n\n" + "\n".join(table) + "\n\n"
                "Far out, at single points: the error (relative, and relative "
                "to the envelope on the negative axis); \"stops\" where the "
                "evaluation ends with a fault, \"> max\" and \"< min\" where "
                "the true value lies outside the double range, with the "
                "modulus the method gives there. Where an "
                "exponential or a power overflowed, the method goes on with "
                "the largest double; the Status counts those substitutions "
                "but is not a fault, and the value is then meaningless, as "
                "the errors here show:\n\n"
                + "\n".join(far_table(jobs)) + "\n\n"
                "The zeros against 40-digit zeros, in units in the last place "
                "of the exact zero. The first ten come from tables: %d of "
                "their 20 entries are the nearest doubles, the others are off "
                "by up to %.2f units. From s = 11 on, the expansions are "
                "truncated after t^-8 for Ai and t^-6 for Ai'; at s = 11 "
                "their errors are %.1e and %.1e of the zero, and they fall "
                "towards rounding level as s grows:\n\n"
                % (nearest, worst, measured[11][0][1], measured[11][1][1])
                + "\n".join(zeros) + "\n")
    tables = ("# %s\n\nWritten by tools/accuracy.py.\n\n" % FAMILY["title"]
              + body)
    return [(FAMILY["map"], image), (FAMILY["md"], tables),
            outputs.Section(paths.README, FAMILY["section"], body)]


if __name__ == "__main__":
    sys.exit(main())
