"""Draws Ai and Bi on the real line, with the zeros of each, into
docs/python_real_line.png (shown in python/README-section.md).

    VENV/bin/python python/examples/plot_real_line.py"""
import argparse
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                   "docs", "python_real_line.png")


def main():
    argparse.ArgumentParser(
        description=__doc__,
        formatter_class=argparse.RawDescriptionHelpFormatter).parse_args()
    # Imported only now, so that --help needs neither the package nor
    # matplotlib (whose first import writes a font cache).
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import numpy as np

    import airy

    x = np.linspace(-15, 3, 2001)
    ai, aip, bi, bip = airy.airy(x)
    a, _, _, aip_at_a = airy.ai_zeros(8)
    b, _, _, _ = airy.bi_zeros(8)
    fig, ax = plt.subplots(figsize=(8, 4), dpi=100)
    ax.plot(x, ai, label="Ai(x)")
    ax.plot(x, bi, label="Bi(x)")
    ax.plot(a, np.zeros_like(a), "o", ms=4, color="C0",
            label="zeros of Ai: airy.ai_zeros")
    ax.plot(b, np.zeros_like(b), "s", ms=4, color="C1",
            label="zeros of Bi: airy.bi_zeros")
    ax.axhline(0, color="0.6", lw=0.6)
    ax.set_xlim(x[0], x[-1])
    ax.set_ylim(-0.6, 1.2)
    ax.set_xlabel("x")
    ax.legend(loc="upper left", fontsize=9)
    ax.set_title("ai, aip, bi, bip = airy.airy(np.linspace(-15, 3, 2001))")
    fig.tight_layout()
    # A fixed date and software tag: the same bytes on every run.
    fig.savefig(OUT, metadata={"Software": None})
    print(OUT)


if __name__ == "__main__":
    main()
