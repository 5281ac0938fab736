"""A private, headless desktop for driving the real program as a screen reader does: a virtual
display, a session bus, the accessibility bus and its registry, each process ended by its id; and
the few ways into the program's window through the accessibility bus (AT-SPI) that the scripts
beside this one share.
"""

import os
import re
import shutil
import subprocess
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
        # The program saves its game: into this session's folder, never the user's.
        self.env["XDG_STATE_HOME"] = os.path.join(self.runtime, "state")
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


def program_env(session, **extra):
    """The environment the program runs in on this desktop, readable through AT-SPI."""
    return dict(session.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                QT_ACCESSIBILITY="1", **extra)


def connect_atspi(session):
    """AT-SPI in this process, on the desktop's buses."""
    os.environ.update({k: session.env[k] for k in
                       ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    Atspi.init()
    return Atspi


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


def focused(Atspi, node):
    return node.get_state_set().contains(Atspi.StateType.FOCUSED)
