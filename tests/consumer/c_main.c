/* A user's C program: answers the evaluator's "z RE IM" and "tau S" requests
 * with the accurate family through the C interface, in the format of
 * `airy_eval --accurate`, after checking that the single calls give the
 * all-four call's bits and that the faults agree. */
#include <airy/airy_c.h>
#include <stdio.h>
#include <string.h>

static int same(airy_complex a, airy_complex b) {
  return memcmp(&a.re, &b.re, sizeof a.re) == 0 &&
         memcmp(&a.im, &b.im, sizeof a.im) == 0;
}

static int answer_z(double re, double im) {
  airy_complex z;
  airy_complex single[4];
  airy_complex four[4];
  airy_fault fault = AIRY_OK;
  airy_values_z all;
  int i;
  z.re = re;
  z.im = im;
  all = airy_all_z(z, &fault);
  single[0] = airy_ai_z(z, NULL);
  single[1] = airy_ai_prime_z(z, NULL);
  single[2] = airy_bi_z(z, NULL);
  single[3] = airy_bi_prime_z(z, NULL);
  four[0] = all.ai;
  four[1] = all.ai_prime;
  four[2] = all.bi;
  four[3] = all.bi_prime;
  for (i = 0; i < 4; ++i) {
    if (!same(single[i], four[i])) {
      printf("forms disagree");
      return 0;
    }
  }
  for (i = 0; i < 4; ++i) printf("%a %a ", four[i].re, four[i].im);
  return 1;
}

static void answer_tau(long long s) {
  airy_fault fault = AIRY_OK;
  const double a = airy_ai_zero_n(s, &fault);
  const double ap = airy_ai_prime_zero_n(s, NULL);
  if ((s < 1 || s > 2147483647LL) != (fault == AIRY_ROOT_NUMBER)) {
    printf("wrong fault: %s", airy_fault_name(fault));
    return;
  }
  printf("%a %a", -a, -ap);
}

int main(void) {
  char line[256];
  double re = 0;
  double im = 0;
  long long s = 0;
  while (fgets(line, sizeof line, stdin) != NULL) {
    if (sscanf(line, "z %lf %lf", &re, &im) == 2) {
      answer_z(re, im);
    } else if (sscanf(line, "tau %lld", &s) == 1) {
      answer_tau(s);
    } else {
      printf("?");
    }
    printf("\n");
  }
  return 0;
}
