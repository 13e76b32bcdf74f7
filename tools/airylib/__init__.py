"""What the tools share, defined once:

  paths       where every committed file a tool writes lives, and the default
              locations of the built programs the tools run;
  extended    the emulation of the module's arithmetic: 64-bit extended
              intermediates, stored doubles, signed zeros, and the platform's
              pow and atan2l;
  rounding    mpmath numbers rounded to the nearest double (and to
              double-double), hexadecimal text of doubles;
  expansions  the coefficients u_k, v_k of the large-argument expansions and
              of the expansions of the zeros, and zeros polished by Newton
              steps on mpmath's functions;
  outputs     writing a generated file, or checking it without writing;
  cores       lists of cores as taskset names them, and commands pinned to
              them.
"""
