"""Ctrl+C for the calls that wait on other threads than the main one (Dask's workers, a thread
pool): the interpreter raises KeyboardInterrupt in the main thread only, so the package's
handler of SIGINT also tells the compiled module, and every call working elsewhere stops at its
next progress report and raises InterruptedError in its own thread (KeyboardInterrupt there
would be taken by a pool, dask.distributed's among them, for the end of the process)."""

from __future__ import annotations

import signal
import threading

from . import _diurnal_temp as _compiled


def _ctrl_c(signum, frame):
    _compiled.interrupt_work()
    signal.default_int_handler(signum, frame)


def _hear_ctrl_c_on_every_thread() -> None:
    """Puts the package's handler in the place of Python's own (only there: a handler of the
    program's stays; a SIGINT ignored stays ignored)."""
    if threading.current_thread() is not threading.main_thread():
        return
    try:
        if signal.getsignal(signal.SIGINT) is signal.default_int_handler:
            signal.signal(signal.SIGINT, _ctrl_c)
    except (ValueError, OSError):  # an interpreter without signals
        pass


_hear_ctrl_c_on_every_thread()
