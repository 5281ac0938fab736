#!/usr/bin/python3
"""The real program killed during play, and started again: "继续上一局" brings the game back.

    survives-kill.py PROGRAM KILL_AT_RENAME_LIBRARY

On a private, headless desktop (desktop.py), with a state folder of its own:

1. The program makes a puzzle (its button's accessible action); a digit is typed into an empty
   cell as a real key press; once the save holds it, the program is killed (SIGKILL).
2. Started again, Ctrl+L ("继续上一局") shows the puzzle with that digit.
3. Another digit is typed into another cell while the library given, preloaded, kills the program
   inside the save's rename: after the new save was written and flushed, before it replaced the
   old one.
4. Started again, Ctrl+L shows the game as it was before that digit: the last whole save, never
   a torn one.

Exit status 0 when every run brings back what it should.
"""

import os
import signal
import subprocess
import sys

from desktop import Failure, Session, connect_atspi, controls, focused, program_env, \
    start_desktop, text_of, wait_for, window_of


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, kill_library = sys.argv[1], os.path.abspath(sys.argv[2])
    session = Session()
    try:
        start_desktop(session)
        Atspi = connect_atspi(session)
        state = os.path.join(session.env["XDG_STATE_HOME"], "karvelo")
        save = os.path.join(state, "game.txt")

        # 1. Play, and a kill once the digit is saved.
        run = Run(Atspi, session, program)
        run.press("创建题目")
        first = run.empty_cells()[0]
        digit = run.allowed_digit(first)
        run.type_into(first, digit)
        wait_for("the digit in the save", lambda: entry_in(save, first) == digit)
        run.kill()
        print(f"Killed with {digit} in cell {first} saved")

        # 2. Back.
        run = Run(Atspi, session, program)
        run.resume()
        run.expect(first, digit)
        print("Continued: the digit is back")

        # 3. The next save interrupted between its write and its rename.
        run = Run(Atspi, session, program,
                  LD_PRELOAD=kill_library,
                  ASAN_OPTIONS="verify_asan_link_order=0:" + os.environ.get("ASAN_OPTIONS", ""))
        run.resume()
        run.expect(first, digit)
        second = run.empty_cells()[0]
        other = run.allowed_digit(second)
        run.type_into(second, other)
        code = run.process.wait(timeout=30)
        if code != -signal.SIGKILL:
            raise Failure(f"the program ended with {code}, not killed in the rename")
        written = [name for name in os.listdir(state) if name.startswith("game.txt.tmp-")]
        if len(written) != 1 or entry_in(os.path.join(state, written[0]), second) != other:
            raise Failure(f"no new save was written before the rename: {os.listdir(state)}")
        print(f"Killed in the rename of the save with {other} in cell {second}")

        # 4. The save before it.
        run = Run(Atspi, session, program)
        run.resume()
        run.expect(first, digit)
        run.expect(second, "")
        print("Continued: the game as it was saved last, whole")
        run.kill()
        return 0
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        session.end()


def entry_in(save, cell):
    """The entry of a cell (row, column) in a save file, "" for none; None when unreadable."""
    try:
        with open(save, encoding="ascii") as lines:
            for line in lines:
                if line.startswith("entries "):
                    digit = line[8 + (cell[0] - 1) * 9 + cell[1] - 1]
                    return "" if digit == "0" else digit
    except (OSError, IndexError, UnicodeDecodeError):
        pass
    return None


class Run:
    """One run of the program on the desktop, read through AT-SPI."""

    def __init__(self, Atspi, session, program, **env):
        self.Atspi = Atspi
        self.session = session
        self.process = session.start([program], env=program_env(session, **env))
        window = wait_for("the program's window", lambda: window_of(Atspi, self.process.pid))
        self.cells, self.named = wait_for(
            "81 named cells",
            lambda: (lambda c, n: (c, n) if len(c) == 81 else None)(*controls(Atspi, window)))

    def press(self, name):
        self.Atspi.Action.do_action(self.named[name], 0)
        wait_for("a puzzle", lambda: self.empty_cells())

    def enabled(self, cell):
        return self.cells[cell].get_state_set().contains(self.Atspi.StateType.ENABLED)

    def empty_cells(self):
        return [cell for cell in sorted(self.cells)
                if self.enabled(cell) and text_of(self.Atspi, self.cells[cell]) == ""]

    def allowed_digit(self, cell):
        """A digit that no given of the cell's row, column or box holds (no warning comes)."""
        row, column = cell
        seen = set()
        for (r, c), node in self.cells.items():
            if not self.enabled((r, c)) and (r == row or c == column or
                                             ((r - 1) // 3 == (row - 1) // 3 and
                                              (c - 1) // 3 == (column - 1) // 3)):
                seen.add(text_of(self.Atspi, node))
        return next(d for d in "123456789" if d not in seen)

    def key(self, keys, target):
        node = self.cells.get(target) or self.named[target]
        self.Atspi.Component.grab_focus(node)
        wait_for(f"the focus in {node.get_name()}", lambda: focused(self.Atspi, node), 10)
        subprocess.run(["xdotool", "key", keys], env=self.session.env, check=True)

    def type_into(self, cell, digit):
        self.key(digit, cell)

    def resume(self):
        self.key("ctrl+l", "创建题目")
        wait_for("the saved game", lambda: self.empty_cells())

    def expect(self, cell, digit):
        wait_for(f"{digit!r} in cell {cell}",
                 lambda: text_of(self.Atspi, self.cells[cell]) == digit, 10)

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait(timeout=30)


if __name__ == "__main__":
    sys.exit(main())
