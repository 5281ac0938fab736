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
import shutil
import subprocess
import sys
import tempfile
import time

TIMEOUT = 30  # seconds for each thing to come up


class Failure(Exception):
    pass


def wait_for(what, probe, timeout=TIMEOUT):
    """Calls probe() until it gives something true, and returns that."""
    end = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > end:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.1)


class Session:
    """The processes of one private desktop session, ended in reverse order."""

    def __init__(self):
        self.processes = []
        self.runtime = tempfile.mkdtemp(prefix="karvelo-a11y-")
        os.chmod(self.runtime, 0o700)
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                 "AT_SPI_BUS_ADDRESS")}
        self.env["XDG_RUNTIME_DIR"] = self.runtime
        self.env["NO_AT_BRIDGE"] = "0"

    def start(self, command, env=None):
        process = subprocess.Popen(command, env=env or self.env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(process)
        return process

    def start_reporting(self, command):
        """Starts a program that writes one line (where to reach it) to the descriptor that
        replaces {fd} in its arguments, and returns that line."""
        read_end, write_end = os.pipe()
        process = subprocess.Popen([a.format(fd=write_end) for a in command], env=self.env,
                                   pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(process)
        os.close(write_end)
        line = b""
        with os.fdopen(read_end, "rb") as reader:
            while not line.endswith(b"\n"):
                chunk = reader.read(1)
                if not chunk:
                    raise Failure(f"{command[0]} ended before it reported")
                line += chunk
        return line.decode().strip()

    def has_owner(self, bus, name):
        result = subprocess.run(["dbus-send", bus, "--print-reply", "--dest=org.freedesktop.DBus",
                                 "/", "org.freedesktop.DBus.NameHasOwner", f"string:{name}"],
                                env=self.env, capture_output=True, text=True)
        return result.returncode == 0 and "boolean true" in result.stdout

    def end(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)


def start_desktop(session):
    display = session.start_reporting(
        ["Xvfb", "-displayfd", "{fd}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"])
    session.env["DISPLAY"] = ":" + display
    bus = session.start_reporting(
        ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address={fd}"])
    session.env["DBUS_SESSION_BUS_ADDRESS"] = bus
    session.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"])
    wait_for("the accessibility bus launcher", lambda: session.has_owner("--session",
                                                                         "org.a11y.Bus"))
    reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                            "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                           env=session.env, capture_output=True, text=True, check=True).stdout
    a11y_bus = re.search(r'string "([^"]+)"', reply).group(1)
    session.start(["/usr/libexec/at-spi2-registryd"])
    wait_for("the accessibility registry",
             lambda: session.has_owner(f"--bus={a11y_bus}", "org.a11y.atspi.Registry"))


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
        env = dict(session.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1")
        process = session.start([program], env=env)
        # This process reads the tree through the same buses.
        os.environ.update({k: session.env[k] for k in
                           ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
        Atspi.init()
        read(Atspi, session, process)
        return 0
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        session.end()


def children(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def text_of(Atspi, node):
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def window_of(Atspi, pid):
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app.get_process_id() == pid:
            for window in children(app):
                if window.get_name() == "Sudoku":
                    return window
    return None


CELL = re.compile(r"第([1-9])行第([1-9])列")


def controls(Atspi, window):
    """The window's cells by (row, column) and its other controls by name."""
    cells, named = {}, {}
    for node in walk(window):
        name = node.get_name()
        match = CELL.fullmatch(name)
        if match:
            key = (int(match.group(1)), int(match.group(2)))
            if key in cells:
                raise Failure(f"two cells are named {name}")
            cells[key] = node
        elif name:
            named.setdefault(name, node)
    return cells, named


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
        if description == "已知数" and re.fullmatch("[1-9]", value) and not enabled:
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


def focused(Atspi, node):
    return node.get_state_set().contains(Atspi.StateType.FOCUSED)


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
