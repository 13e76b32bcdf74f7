"""Dask's arrays take a ufunc of several outputs only where dask.array.ufunc
has a function of the ufunc's name (Dask has them for NumPy's frexp and
modf); without one, airy.airy(dask_array) would be a TypeError. This gives
Dask one for each such ufunc of the package, under the ufunc's own name
(airy_all, airy_all_scaled, classic_airy_all: not SciPy's, so that SciPy's
airy on a Dask array is never routed here), as soon as dask.array.ufunc is
imported, before or after this package. The function builds the same lazy
graph Dask builds for a generalized ufunc of scalar core dimensions."""
import importlib.abc
import sys
from typing import Any, Callable, Optional, Sequence

TARGET = "dask.array.ufunc"


def lazy(ufunc: Any) -> Callable[..., Any]:
    signature = "()->" + ",".join(["()"] * ufunc.nout)

    def call(*inputs: Any, **kwargs: Any) -> Any:
        from dask.array.gufunc import apply_gufunc
        return apply_gufunc(  # type: ignore[no-untyped-call]
            ufunc, signature, *inputs, **kwargs)

    call.__name__ = ufunc.__name__
    call.__doc__ = ufunc.__doc__
    return call


def register(module: Any, ufuncs: Sequence[Any]) -> None:
    for ufunc in ufuncs:
        if not hasattr(module, ufunc.__name__):
            setattr(module, ufunc.__name__, lazy(ufunc))


class Finder(importlib.abc.MetaPathFinder):
    """Lets the other finders find dask.array.ufunc, and registers the
    ufuncs once its module has run."""

    def __init__(self, ufuncs: Sequence[Any]) -> None:
        self.ufuncs = ufuncs

    def find_spec(self, name: str, path: Optional[Sequence[str]],
                  target: Any = None) -> Any:
        if name != TARGET:
            return None
        for finder in sys.meta_path:
            if finder is self or not hasattr(finder, "find_spec"):
                continue
            found = finder.find_spec(name, path, target)
            if found is not None:
                break
        else:
            return None
        loader: Any = found.loader
        if loader is None:
            return found
        run = loader.exec_module
        ufuncs = self.ufuncs

        def run_and_register(module: Any) -> None:
            run(module)
            register(module, ufuncs)

        loader.exec_module = run_and_register
        return found


def install(ufuncs: Sequence[Any]) -> None:
    if TARGET in sys.modules:
        register(sys.modules[TARGET], ufuncs)
    elif not any(isinstance(f, Finder) for f in sys.meta_path):
        sys.meta_path.insert(0, Finder(ufuncs))
