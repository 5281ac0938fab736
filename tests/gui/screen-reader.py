#!/usr/bin/python3
"""The running program read as a screen reader reads it, through the accessibility bus (AT-SPI).

    screen-reader.py PROGRAM

Starts, privately and headless, a virtual display, a session bus, the accessibility bus and its
registry, then the program on them. Presses "创建题目" through the button's accessible action, reads
the names, descriptions, values and states of the 81 cells and of the read-outs, checks them
against what the window shows, and prints one row as it is announced. Then gives a cell the focus,
presses the right arrow key as a real key event and reads where the focus went. Every process it
started is ended by its id. Exit status 0 when everything reads as it should.

With KARVELO_DECIMAL_COMMA=1 in the environment, the locale the environment names must write
decimals with a comma (with-comma-locale.sh makes one), or the run is SKIPPED: the program's own
start-up must still give its read-outs a point.
"""

import locale
import os
import re
import subprocess
import sys

from desktop import Failure, Session, connect_atspi, controls, focused, program_env, \
    start_desktop, text_of, wait_for, window_of


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = sys.argv[1]
    if os.environ.get("KARVELO_DECIMAL_COMMA") == "1":
        try:
            point = locale.setlocale(locale.LC_NUMERIC, "") and locale.localeconv()["decimal_point"]
        except locale.Error:
            point = None
        if point != ",":
            print(f"SKIPPED: the environment names no locale with a decimal comma "
                  f"(LC_ALL={os.environ.get('LC_ALL', '')})")
            return 0
        print("Under a locale with a decimal comma")
    session = Session()
    try:
        start_desktop(session)
        process = session.start([program], env=program_env(session))
        # This process reads the tree through the same buses.
        Atspi = connect_atspi(session)
        read(Atspi, session, process)
        return 0
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        session.end()


def read(Atspi, session, process):
    window = wait_for("the program's window on the accessibility bus",
                      lambda: window_of(Atspi, process.pid))
    cells, named = wait_for("81 named cells", lambda: (lambda c, n: (c, n) if len(c) == 81
                                                       else None)(*controls(Atspi, window)))
    for label in ("出题 ms", "解题 ms", "已知", "信息熵", "创建题目", "简单"):
        if label not in named:
            raise Failure(f"nothing is named {label}")

    # A new puzzle, as a screen-reader user starts one.
    create = named["创建题目"]
    if create.get_role() != Atspi.Role.PUSH_BUTTON:
        raise Failure(f"创建题目 is a {create.get_role_name()}")
    Atspi.Action.do_action(create, 0)
    known = wait_for("the number of givens", lambda: text_of(Atspi, named["已知"]))
    entropy = text_of(Atspi, named["信息熵"])
    if not re.fullmatch(r"0\.\d{6}", entropy):
        raise Failure(f"信息熵 reads {entropy!r}")

    givens = 0
    rows = {}
    for (row, column), node in sorted(cells.items()):
        value = text_of(Atspi, node)
        description = node.get_description()
        enabled = node.get_state_set().contains(Atspi.StateType.ENABLED)
        if node.get_role() != Atspi.Role.TEXT:
            raise Failure(f"{node.get_name()} is a {node.get_role_name()}")
        if description == f"已知数 {value}" and re.fullmatch("[1-9]", value) and not enabled:
            givens += 1
        elif not (description == "空格" and value == "" and enabled):
            raise Failure(f"{node.get_name()} reads {description!r}, value {value!r}, "
                          f"{'enabled' if enabled else 'disabled'}")
        rows.setdefault(row, []).append((node.get_name(), description, value))
    if str(givens) != known:
        raise Failure(f"{givens} cells are announced as givens, 已知 reads {known}")

    print(f"Read-outs: 出题 ms {text_of(Atspi, named['出题 ms'])!r}, 已知 {known!r}, "
          f"信息熵 {entropy!r}, 解题 ms {text_of(Atspi, named['解题 ms'])!r}")
    print("Row 1 as announced (name, description, value):")
    for name, description, value in rows[1]:
        print(f"  {name}  {description}  {value!r}")

    check_arrow_key(Atspi, session, cells)


def check_arrow_key(Atspi, session, cells):
    """The right arrow, pressed as a real key, moves the focus over givens to the next cell."""
    enabled = {key for key, node in cells.items()
               if node.get_state_set().contains(Atspi.StateType.ENABLED)}
    moves = []  # (givens passed over, from, to)
    for (row, column) in enabled:
        ahead = [(row, c) for c in range(column + 1, 10) if (row, c) in enabled]
        if ahead:
            moves.append((ahead[0][1] - column - 1, (row, column), ahead[0]))
    if not moves:
        raise Failure("no row has two cells to fill in")
    _, start, target = max(moves)
    start, target = cells[start], cells[target]
    Atspi.Component.grab_focus(start)
    wait_for(f"the focus in {start.get_name()}", lambda: focused(Atspi, start), 10)
    subprocess.run(["xdotool", "key", "Right"], env=session.env, check=True)
    wait_for(f"the focus to move on to {target.get_name()}", lambda: focused(Atspi, target), 10)
    print(f"Right arrow: from {start.get_name()} to {target.get_name()}")


if __name__ == "__main__":
    sys.exit(main())
