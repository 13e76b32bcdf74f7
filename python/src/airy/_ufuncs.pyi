# The extension's signatures. Scalars give NumPy scalars of the loop's type;
# arrays and array-likes give arrays; other array types (Dask, xarray) are
# dispatched through __array_ufunc__ and give their own.
from typing import Any, Literal, Protocol, overload

import numpy as np
from numpy.typing import ArrayLike, DTypeLike, NDArray

_Casting = Literal["no", "equiv", "safe", "same_kind", "unsafe"]
_Order = Literal["K", "A", "C", "F"]
_RealScalar = float | np.float64 | np.integer[Any] | np.bool_
_ComplexScalar = complex | np.complex128
_Where = bool | NDArray[np.bool_] | ArrayLike
_F = np.float64
_C = np.complex128
_Array = NDArray[Any]
_Four = tuple[_Array, _Array, _Array, _Array]


class _SupportsArrayUFunc(Protocol):
    def __array_ufunc__(self, ufunc: Any, method: str, *inputs: Any,
                        **kwargs: Any) -> Any: ...


class _Unary(np.ufunc):  # type: ignore[misc]
    @property
    def nin(self) -> Literal[1]: ...
    @property
    def nout(self) -> Literal[1]: ...
    @property
    def signature(self) -> None: ...
    @overload
    def __call__(self, z: _RealScalar, /, out: None = ..., *,  # type: ignore[misc]
                 where: _Where = ..., casting: _Casting = ...,
                 order: _Order = ..., dtype: DTypeLike = ...,
                 subok: bool = ...) -> _F: ...
    @overload
    def __call__(self, z: np.float32 | np.float16, /, out: None = ..., *,  # type: ignore[misc]
                 where: _Where = ..., casting: _Casting = ...,
                 order: _Order = ..., dtype: DTypeLike = ...,
                 subok: bool = ...) -> np.float32: ...
    @overload
    def __call__(self, z: _ComplexScalar, /,  # type: ignore[misc]
                 out: None = ..., *, where: _Where = ...,
                 casting: _Casting = ..., order: _Order = ...,
                 dtype: DTypeLike = ..., subok: bool = ...) -> _C: ...
    @overload
    def __call__(self, z: np.complex64, /, out: None = ..., *,  # type: ignore[misc]
                 where: _Where = ..., casting: _Casting = ...,
                 order: _Order = ..., dtype: DTypeLike = ...,
                 subok: bool = ...) -> np.complex64: ...
    @overload
    def __call__(self, z: NDArray[Any] | list[Any] | tuple[Any, ...], /,
                 out: None | _Array | tuple[_Array] = ..., *,
                 where: _Where = ..., casting: _Casting = ...,
                 order: _Order = ..., dtype: DTypeLike = ...,
                 subok: bool = ...) -> _Array: ...
    @overload
    def __call__(self, z: _SupportsArrayUFunc, /, out: Any = ..., *,
                 where: Any = ..., casting: _Casting = ...,
                 order: _Order = ..., dtype: DTypeLike = ...,
                 subok: bool = ...) -> Any: ...
    @overload
    def __call__(self, z: ArrayLike, /,
                 out: None | _Array | tuple[_Array] = ..., *,
                 where: _Where = ..., casting: _Casting = ...,
                 order: _Order = ..., dtype: DTypeLike = ...,
                 subok: bool = ...) -> _Array: ...


class _Four_outputs(np.ufunc):  # type: ignore[misc]
    @property
    def nin(self) -> Literal[1]: ...
    @property
    def nout(self) -> Literal[4]: ...
    @property
    def signature(self) -> None: ...
    @overload
    def __call__(self, z: _RealScalar, /, *, where: _Where = ...,  # type: ignore[misc]
                 casting: _Casting = ..., order: _Order = ...,
                 dtype: DTypeLike = ...,
                 subok: bool = ...) -> tuple[_F, _F, _F, _F]: ...
    @overload
    def __call__(self, z: _ComplexScalar, /,  # type: ignore[misc]
                 *, where: _Where = ..., casting: _Casting = ...,
                 order: _Order = ..., dtype: DTypeLike = ...,
                 subok: bool = ...) -> tuple[_C, _C, _C, _C]: ...
    @overload
    def __call__(self, z: NDArray[Any] | list[Any] | tuple[Any, ...], /,
                 out: None | _Four = ..., *, where: _Where = ...,
                 casting: _Casting = ..., order: _Order = ...,
                 dtype: DTypeLike = ..., subok: bool = ...) -> _Four: ...
    @overload
    def __call__(self, z: _SupportsArrayUFunc, /, out: Any = ..., *,
                 where: Any = ..., casting: _Casting = ...,
                 order: _Order = ..., dtype: DTypeLike = ...,
                 subok: bool = ...) -> tuple[Any, Any, Any, Any]: ...
    @overload
    def __call__(self, z: ArrayLike, /, out: None | _Four = ..., *,
                 where: _Where = ..., casting: _Casting = ...,
                 order: _Order = ..., dtype: DTypeLike = ...,
                 subok: bool = ...) -> _Four: ...


class _ComplexOnly(np.ufunc):  # type: ignore[misc]
    @property
    def nin(self) -> Literal[1]: ...
    @property
    def nout(self) -> Literal[1]: ...
    @property
    def signature(self) -> None: ...
    @overload
    def __call__(self, z: _ComplexScalar | np.integer[Any], /,  # type: ignore[misc]
                 out: None = ..., *, where: _Where = ...,
                 casting: _Casting = ..., order: _Order = ...,
                 dtype: DTypeLike = ..., subok: bool = ...) -> _C: ...
    @overload
    def __call__(self, z: _SupportsArrayUFunc, /, out: Any = ..., *,
                 where: Any = ..., casting: _Casting = ...,
                 order: _Order = ..., dtype: DTypeLike = ...,
                 subok: bool = ...) -> Any: ...
    @overload
    def __call__(self, z: ArrayLike, /,
                 out: None | _Array | tuple[_Array] = ..., *,
                 where: _Where = ..., casting: _Casting = ...,
                 order: _Order = ..., dtype: DTypeLike = ...,
                 subok: bool = ...) -> _Array: ...


class _ComplexFour(np.ufunc):  # type: ignore[misc]
    @property
    def nin(self) -> Literal[1]: ...
    @property
    def nout(self) -> Literal[4]: ...
    @property
    def signature(self) -> None: ...
    @overload
    def __call__(self, z: _ComplexScalar | np.integer[Any], /, *,  # type: ignore[misc]
                 where: _Where = ..., casting: _Casting = ...,
                 order: _Order = ..., dtype: DTypeLike = ...,
                 subok: bool = ...) -> tuple[_C, _C, _C, _C]: ...
    @overload
    def __call__(self, z: _SupportsArrayUFunc, /, out: Any = ..., *,
                 where: Any = ..., casting: _Casting = ...,
                 order: _Order = ..., dtype: DTypeLike = ...,
                 subok: bool = ...) -> tuple[Any, Any, Any, Any]: ...
    @overload
    def __call__(self, z: ArrayLike, /, out: None | _Four = ..., *,
                 where: _Where = ..., casting: _Casting = ...,
                 order: _Order = ..., dtype: DTypeLike = ...,
                 subok: bool = ...) -> _Four: ...


class _RootNumbers(np.ufunc):  # type: ignore[misc]
    @property
    def nin(self) -> Literal[1]: ...
    @property
    def nout(self) -> Literal[1]: ...
    @property
    def signature(self) -> None: ...
    @overload
    def __call__(self, s: int | np.integer[Any], /, out: None = ..., *,  # type: ignore[misc]
                 where: _Where = ..., casting: _Casting = ...,
                 order: _Order = ..., dtype: DTypeLike = ...,
                 subok: bool = ...) -> _F: ...
    @overload
    def __call__(self, s: _SupportsArrayUFunc, /, out: Any = ..., *,
                 where: Any = ..., casting: _Casting = ...,
                 order: _Order = ..., dtype: DTypeLike = ...,
                 subok: bool = ...) -> Any: ...
    @overload
    def __call__(self, s: ArrayLike, /,
                 out: None | _Array | tuple[_Array] = ..., *,
                 where: _Where = ..., casting: _Casting = ...,
                 order: _Order = ..., dtype: DTypeLike = ...,
                 subok: bool = ...) -> NDArray[np.float64]: ...


ai: _Unary
ai_prime: _Unary
bi: _Unary
bi_prime: _Unary
ai_scaled: _Unary
ai_prime_scaled: _Unary
bi_scaled: _Unary
bi_prime_scaled: _Unary
airy_all: _Four_outputs
airy_all_scaled: _Four_outputs
ai_zero: _RootNumbers
ai_prime_zero: _RootNumbers
bi_zero: _RootNumbers
bi_prime_zero: _RootNumbers

classic_airy_ai: _ComplexOnly
classic_airy_ai_prime: _ComplexOnly
classic_airy_bi: _ComplexOnly
classic_airy_bi_prime: _ComplexOnly
classic_airy_ai_rotated: _ComplexOnly
classic_airy_ai_prime_rotated: _ComplexOnly
classic_airy_all: _ComplexFour
classic_airy_tau: _RootNumbers
classic_airy_tau_prime: _RootNumbers


def _zeros(bi: bool, nt: int, /) -> tuple[NDArray[np.float64],
                                          NDArray[np.float64],
                                          NDArray[np.float64],
                                          NDArray[np.float64]]: ...
def vector_target() -> str: ...
def _classic_substitutions() -> tuple[int, int]: ...
def _classic_reset_substitutions() -> None: ...
