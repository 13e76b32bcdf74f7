// The extension module airy._ufuncs: the library's functions as NumPy
// ufuncs, the zeros' tables, and the module's substitution counts.
// Python.h first, as it asks.
#include "loops.h"
// After loops.h, which defines NPY_NO_DEPRECATED_API.
#include <numpy/arrayobject.h>
#include <numpy/ufuncobject.h>
#include <sched.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

#include "docs.h"
#include "functions.h"
#include "library.h"

namespace airy_python {
namespace {

// The tables NumPy keeps pointers to for the life of the process.
struct LoopTable {
  std::vector<PyUFuncGenericFunction> functions;
  std::vector<void*> data;
  std::vector<char> types;

  template <class In, class Arg, class Out, class F>
  void Add(int in_type, int out_type) {
    functions.push_back(&Loop<In, Arg, Out, F>);
    data.push_back(nullptr);
    types.push_back(static_cast<char>(in_type));
    for (int j = 0; j < F::kOutputs; ++j) {
      types.push_back(static_cast<char>(out_type));
    }
  }
};

// The small integer types and bool would otherwise go to the float32 loop,
// the first they cast to safely; like every other integer they are computed
// as and returned in float64 (complex128 for the complex-only module).
template <class Arg, class Out, class F>
void AddSmallIntegers(LoopTable& table, int out_type) {
  table.Add<npy_bool, Arg, Out, F>(NPY_BOOL, out_type);
  table.Add<npy_byte, Arg, Out, F>(NPY_BYTE, out_type);
  table.Add<npy_ubyte, Arg, Out, F>(NPY_UBYTE, out_type);
  table.Add<npy_short, Arg, Out, F>(NPY_SHORT, out_type);
  table.Add<npy_ushort, Arg, Out, F>(NPY_USHORT, out_type);
}

// Real and complex arguments: the accurate family.
template <class F>
LoopTable* RealAndComplex() {
  auto* table = new LoopTable;
  AddSmallIntegers<double, double, F>(*table, NPY_DOUBLE);
  table->Add<float, double, float, F>(NPY_FLOAT, NPY_FLOAT);
  table->Add<double, double, double, F>(NPY_DOUBLE, NPY_DOUBLE);
  table->Add<Cf, Cd, Cf, F>(NPY_CFLOAT, NPY_CFLOAT);
  table->Add<Cd, Cd, Cd, F>(NPY_CDOUBLE, NPY_CDOUBLE);
  return table;
}

// Complex arguments only: the module. Real ones cast to complex.
template <class F>
LoopTable* ComplexOnly() {
  auto* table = new LoopTable;
  AddSmallIntegers<Cd, Cd, F>(*table, NPY_CDOUBLE);
  table->Add<Cf, Cd, Cf, F>(NPY_CFLOAT, NPY_CFLOAT);
  table->Add<Cd, Cd, Cd, F>(NPY_CDOUBLE, NPY_CDOUBLE);
  return table;
}

// Root numbers: every signed integer type casts safely to int64, every
// unsigned one to uint64.
template <class F>
LoopTable* RootNumbers() {
  auto* table = new LoopTable;
  table->Add<std::int64_t, long long, double, F>(NPY_INT64, NPY_DOUBLE);
  table->Add<std::uint64_t, long long, double, F>(NPY_UINT64, NPY_DOUBLE);
  return table;
}

// The ufunc `name` as the module's attribute `attribute`. The ufuncs of four
// outputs have names of their own, not SciPy's: Dask finds what to do with
// such a ufunc by its name alone (airy/_dask.py).
template <class F>
bool AddUfunc(PyObject* module, LoopTable* table, const char* attribute,
              const char* name, const char* doc) {
  const int count = static_cast<int>(table->functions.size());
  PyObject* ufunc = PyUFunc_FromFuncAndData(
      table->functions.data(), table->data.data(), table->types.data(), count,
      1, F::kOutputs, PyUFunc_None, name, doc, 0);
  if (ufunc == nullptr) return false;
  if (PyModule_AddObject(module, attribute, ufunc) < 0) {
    Py_DECREF(ufunc);
    return false;
  }
  return true;
}

// The threads this process may run on.
unsigned UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<unsigned>(count);
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

// The first nt zeros of a function and of its derivative, with the values
// SciPy's ai_zeros / bi_zeros return beside them.
struct ZeroTables {
  double* zero;            // a_s or b_s
  double* prime_zero;      // a'_s or b'_s
  double* value_at_prime;  // Ai(a'_s) or Bi(b'_s)
  double* prime_at_zero;   // Ai'(a_s) or Bi'(b_s)
};

void FillZeros(bool bi, const ZeroTables& t, long long begin, long long end) {
  for (long long i = begin; i < end; ++i) {
    const long long s = i + 1;
    Status status;
    const AiryZero z = bi ? accurate::airy_bi_zero_with_derivative(s, status)
                          : accurate::airy_ai_zero_with_derivative(s, status);
    const AiryZero p = bi ? accurate::airy_bi_prime_zero_with_value(s, status)
                          : accurate::airy_ai_prime_zero_with_value(s, status);
    t.zero[i] = z.zero;
    t.prime_at_zero[i] = z.value;
    t.prime_zero[i] = p.zero;
    t.value_at_prime[i] = p.value;
  }
}

// Each point takes a few hundred nanoseconds: below this many a thread costs
// more than it saves.
constexpr long long kZerosPerThread = 1 << 14;

void FillZerosInThreads(bool bi, const ZeroTables& t, long long nt) {
  const long long wanted = std::max(1LL, nt / kZerosPerThread);
  const long long count =
      std::min(wanted, static_cast<long long>(UsableCores()));
  std::vector<std::thread> threads;
  long long begin = 0;
  for (long long k = 0; k < count; ++k) {
    const long long end = nt * (k + 1) / count;
    if (k + 1 < count) {
      try {
        threads.emplace_back(FillZeros, bi, t, begin, end);
      } catch (const std::exception&) {
        // No thread to be had: this one does the part.
        FillZeros(bi, t, begin, end);
      }
    } else {
      FillZeros(bi, t, begin, end);
    }
    begin = end;
  }
  for (std::thread& thread : threads) thread.join();
}

PyObject* Zeros(PyObject* /*self*/, PyObject* args) {
  int bi = 0;
  long long nt = 0;
  if (!PyArg_ParseTuple(args, "pL", &bi, &nt)) return nullptr;
  if (nt < 1 || nt > 2147483647LL) {
    PyErr_SetString(PyExc_ValueError, "nt must be 1 ... 2**31 - 1");
    return nullptr;
  }
  npy_intp size = static_cast<npy_intp>(nt);
  PyObject* arrays[4] = {};
  for (PyObject*& array : arrays) {
    array = PyArray_SimpleNew(1, &size, NPY_DOUBLE);
    if (array == nullptr) {
      for (PyObject* made : arrays) Py_XDECREF(made);
      return nullptr;
    }
  }
  auto data = [&](int j) {
    return static_cast<double*>(
        PyArray_DATA(reinterpret_cast<PyArrayObject*>(arrays[j])));
  };
  // SciPy's order: zeros, zeros of the derivative, the function at the
  // derivative's zeros, the derivative at the function's zeros.
  const ZeroTables tables{data(0), data(1), data(2), data(3)};
  PyThreadState* const python = PyEval_SaveThread();
  FillZerosInThreads(bi != 0, tables, nt);
  PyEval_RestoreThread(python);
  return Py_BuildValue("(NNNN)", arrays[0], arrays[1], arrays[2], arrays[3]);
}

#if AIRY_PYTHON_HAS_CLASSIC
PyObject* Substitutions(PyObject* /*self*/, PyObject* /*args*/) {
  return Py_BuildValue("(LL)", exp_substitutions.load(),
                       pow_substitutions.load());
}

PyObject* ResetSubstitutions(PyObject* /*self*/, PyObject* /*args*/) {
  exp_substitutions.store(0);
  pow_substitutions.store(0);
  Py_RETURN_NONE;
}
#endif

PyObject* VectorTarget(PyObject* /*self*/, PyObject* /*args*/) {
  return PyUnicode_FromString(airy::vector_target());
}

PyMethodDef kMethods[] = {
    {"_zeros", Zeros, METH_VARARGS,
     "_zeros(bi, nt): the four arrays of ai_zeros(nt), or of bi_zeros(nt)."},
    {"vector_target", VectorTarget, METH_NOARGS, docs::kVectorTarget},
#if AIRY_PYTHON_HAS_CLASSIC
    {"_classic_substitutions", Substitutions, METH_NOARGS,
     "(exp, pow): the module's substitutions so far in this process."},
    {"_classic_reset_substitutions", ResetSubstitutions, METH_NOARGS,
     "Sets both substitution counts to 0."},
#endif
    {nullptr, nullptr, 0, nullptr}};

PyModuleDef kModule = {PyModuleDef_HEAD_INIT,
                       "_ufuncs",
                       "The library's functions as NumPy ufuncs.",
                       -1,
                       kMethods,
                       nullptr,
                       nullptr,
                       nullptr,
                       nullptr};

bool AddAccurate(PyObject* m) {
  return AddUfunc<Ai>(m, RealAndComplex<Ai>(), "ai", "ai", docs::kAi) &&
         AddUfunc<AiPrime>(m, RealAndComplex<AiPrime>(), "ai_prime", "ai_prime",
                           docs::kAiPrime) &&
         AddUfunc<Bi>(m, RealAndComplex<Bi>(), "bi", "bi", docs::kBi) &&
         AddUfunc<BiPrime>(m, RealAndComplex<BiPrime>(), "bi_prime", "bi_prime",
                           docs::kBiPrime) &&
         AddUfunc<AiScaled>(m, RealAndComplex<AiScaled>(), "ai_scaled",
                            "ai_scaled", docs::kAiScaled) &&
         AddUfunc<AiPrimeScaled>(m, RealAndComplex<AiPrimeScaled>(),
                                 "ai_prime_scaled", "ai_prime_scaled",
                                 docs::kAiPrimeScaled) &&
         AddUfunc<BiScaled>(m, RealAndComplex<BiScaled>(), "bi_scaled",
                            "bi_scaled", docs::kBiScaled) &&
         AddUfunc<BiPrimeScaled>(m, RealAndComplex<BiPrimeScaled>(),
                                 "bi_prime_scaled", "bi_prime_scaled",
                                 docs::kBiPrimeScaled) &&
         AddUfunc<All<false>>(m, RealAndComplex<All<false>>(), "airy_all",
                              "airy_all", docs::kAiry) &&
         AddUfunc<All<true>>(m, RealAndComplex<All<true>>(), "airy_all_scaled",
                             "airy_all_scaled", docs::kAirye) &&
         AddUfunc<AiZero>(m, RootNumbers<AiZero>(), "ai_zero", "ai_zero",
                          docs::kAiZero) &&
         AddUfunc<AiPrimeZero>(m, RootNumbers<AiPrimeZero>(), "ai_prime_zero",
                               "ai_prime_zero", docs::kAiPrimeZero) &&
         AddUfunc<BiZero>(m, RootNumbers<BiZero>(), "bi_zero", "bi_zero",
                          docs::kBiZero) &&
         AddUfunc<BiPrimeZero>(m, RootNumbers<BiPrimeZero>(), "bi_prime_zero",
                               "bi_prime_zero", docs::kBiPrimeZero);
}

#if AIRY_PYTHON_HAS_CLASSIC
// The module's, under the names airy.classic gives them.
bool AddClassic(PyObject* m) {
  return AddUfunc<ClassicAi>(m, ComplexOnly<ClassicAi>(), "classic_airy_ai",
                             "airy_ai", docs::kClassicAi) &&
         AddUfunc<ClassicAiPrime>(m, ComplexOnly<ClassicAiPrime>(),
                                  "classic_airy_ai_prime", "airy_ai_prime",
                                  docs::kClassicAiPrime) &&
         AddUfunc<ClassicBi>(m, ComplexOnly<ClassicBi>(), "classic_airy_bi",
                             "airy_bi", docs::kClassicBi) &&
         AddUfunc<ClassicBiPrime>(m, ComplexOnly<ClassicBiPrime>(),
                                  "classic_airy_bi_prime", "airy_bi_prime",
                                  docs::kClassicBiPrime) &&
         AddUfunc<ClassicAiRotated>(
             m, ComplexOnly<ClassicAiRotated>(), "classic_airy_ai_rotated",
             "airy_ai_rotated", docs::kClassicAiRotated) &&
         AddUfunc<ClassicAiPrimeRotated>(
             m, ComplexOnly<ClassicAiPrimeRotated>(),
             "classic_airy_ai_prime_rotated", "airy_ai_prime_rotated",
             docs::kClassicAiPrimeRotated) &&
         AddUfunc<ClassicAll>(m, ComplexOnly<ClassicAll>(), "classic_airy_all",
                              "classic_airy_all", docs::kClassicAll) &&
         AddUfunc<ClassicTau>(m, RootNumbers<ClassicTau>(), "classic_airy_tau",
                              "airy_tau", docs::kClassicTau) &&
         AddUfunc<ClassicTauPrime>(m, RootNumbers<ClassicTauPrime>(),
                                   "classic_airy_tau_prime", "airy_tau_prime",
                                   docs::kClassicTauPrime);
}
#else
bool AddClassic(PyObject* /*m*/) { return true; }
#endif

}  // namespace
}  // namespace airy_python

PyMODINIT_FUNC PyInit__ufuncs() {
  import_array();
  import_umath();
  PyObject* module = PyModule_Create(&airy_python::kModule);
  if (module == nullptr) return nullptr;
  if (!airy_python::AddAccurate(module) || !airy_python::AddClassic(module)) {
    Py_DECREF(module);
    return nullptr;
  }
  return module;
}
