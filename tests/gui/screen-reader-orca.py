#!/usr/bin/python3
"""The program played as a blind player plays it, with the real screen reader (Orca), headless.

    screen-reader-orca.py PROGRAM

Starts, privately, a virtual display, the buses, a speech server that speaks into nothing, a
window manager, the program, and Orca writing every utterance to its debug log. Imports the
sample puzzle by keyboard, then presses the keys a player would, a moment apart: F6 into the grid,
the arrow keys over the givens and against the edge, a digit that repeats a given, Enter on the
warning, the reading keys, F6 back out, and Shift+Tab to a radio button. Prints what Orca said
after each key and checks it. Every process it started is ended by its id. Exit status 0 when
Orca said what it should.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import time

from desktop import Failure, Session, program_env, start_desktop, wait_for

# The import dialog's sample. Rows 1 and 5 (from 1), as the arrow keys meet them:
#   row 1: . . . . . 5 . 4 8      column 1, top down: . 5 8 6 . . . 4 .
#   row 5: . 8 . 9 . . . 1 6
SAMPLE = ("000005048590010003810703000609007000080900016"
          "001080350008006200470500800006040500")

# (keys for xdotool, what Orca must have said before the next key: each text a part of one
# utterance). "type:" types its text. A message box and the window's return after it take longer.
STEPS = [
    ("F6", ["第1行第1列", "空格"]),
    ("Down", ["第5行第1列", "空格，经过 5 8 6"]),
    ("Right", ["第5行第3列", "空格，经过 8"]),
    ("Right", ["第5行第5列", "空格，经过 9"]),
    ("Right", ["第5行第6列", "空格"]),
    ("Right", ["第5行第7列", "空格"]),
    ("Right", ["后面没有空格，已知数 1 6"]),
    ("type:1", ["警告", "同行有冲突"]),
    ("Return", ["第5行第7列", "已填 1"]),
    ("Left", ["第5行第6列", "空格"]),
    ("Right", ["第5行第7列", "已填 1"]),
    ("ctrl+shift+r", ["第5行：空，8，空，9，空，空，1，1，6；还有4个空格"]),
    ("ctrl+shift+c", ["第7列：空，空，空，空，1，3，2，8，5；还有4个空格"]),
    ("ctrl+shift+b", ["第6宫：空，空，空，1，1，6，3，5，空；还有4个空格"]),
    ("ctrl+shift+i", ["出题 无，解题 无，已知 无，信息熵 无"]),
    ("F6", ["导入数独", "push button"]),
    ("shift+Tab", ["简单", "radio button"]),
]
PAUSE = 2.5  # seconds between keys
SPEECH = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*?)' ?(\{.*\})?$")


def xdotool(session, *args):
    subprocess.run(["xdotool", *args], env=session.env, check=True, capture_output=True)


def start_speech(session, home):
    """speech-dispatcher with espeak-ng, its sound sent to libao's null driver."""
    with open(os.path.join(home, ".libao"), "w") as f:
        f.write("default_driver=null\n")
    config = os.path.join(home, "speech-dispatcher")
    shutil.copytree("/etc/speech-dispatcher", config)
    with open(os.path.join(config, "speechd.conf"), "a") as f:
        f.write('\nAudioOutputMethod "libao"\n'
                'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                'DefaultModule espeak-ng\n')
    session.start(["speech-dispatcher", "-s", "-t", "0", "-C", config])
    socket = os.path.join(session.runtime, "speech-dispatcher", "speechd.sock")
    wait_for("the speech server", lambda: os.path.exists(socket))


def import_sample(session):
    """Through the import dialog, by keyboard, before Orca listens (its echo of 81 typed digits
    would still be speaking when the steps begin)."""
    xdotool(session, "key", "shift+Tab")  # from the first tab stop round to 导入数独
    xdotool(session, "key", "Return")
    wait_for("the import dialog", lambda: subprocess.run(
        ["xdotool", "search", "--name", "^导入Sudoku$"], env=session.env,
        capture_output=True).returncode == 0)
    time.sleep(0.5)
    xdotool(session, "key", "shift+Tab")  # round to the text box
    xdotool(session, "type", "--delay", "5", SAMPLE)
    xdotool(session, "key", "Tab", "Return")  # 确定
    wait_for("the import dialog to close", lambda: subprocess.run(
        ["xdotool", "search", "--name", "^导入Sudoku$"], env=session.env,
        capture_output=True).returncode != 0)


def stop_orca(session, orca):
    """Orca acts on SIGTERM once an event wakes it."""
    orca.send_signal(signal.SIGTERM)
    time.sleep(0.5)
    xdotool(session, "key", "shift")
    try:
        orca.wait(timeout=10)
    except subprocess.TimeoutExpired:
        orca.kill()
        orca.wait()


def utterances(log):
    """(seconds since midnight, text) of each utterance in the debug log."""
    said = []
    with open(log, encoding="utf-8", errors="replace") as f:
        for line in f:
            match = SPEECH.match(line)
            if match:
                h, m, s, text, _ = match.groups()
                said.append((int(h) * 3600 + int(m) * 60 + float(s), text.strip()))
    return said


def seconds_of_day(t):
    local = time.localtime(t)
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + t % 1


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = sys.argv[1]
    session = Session()
    home = os.path.join(session.runtime, "home")
    os.makedirs(os.path.join(home, "orca"))
    log = os.path.join(home, "orca.log")
    session.env.update(HOME=home, LANG="C.UTF-8")
    try:
        start_desktop(session)
        start_speech(session, home)
        session.start(["openbox", "--sm-disable"])
        session.start([program], env=program_env(session))
        # The window, active and given time to settle on a busy machine.
        xdotool(session, "search", "--sync", "--name", "^Sudoku$", "windowactivate", "--sync")
        time.sleep(3)
        import_sample(session)

        orca = session.start(["orca", "-u", os.path.join(home, "orca"), "--debug-file", log])
        time.sleep(8)  # Orca reads the desktop and speaks "Screen reader on."
        sent = []
        for keys, _ in STEPS:
            sent.append(seconds_of_day(time.time()))
            if keys.startswith("type:"):
                xdotool(session, "type", keys[len("type:"):])
            else:
                xdotool(session, "key", keys)
            time.sleep(PAUSE + (1.5 if keys in ("type:1", "Return") else 0))
        time.sleep(PAUSE)
        stop_orca(session, orca)
        said = utterances(log)
    finally:
        session.end()

    # Orca may fall behind the keys on a busy machine: each step's words are looked for in order,
    # after the key and after what answered the step before.
    failures = 0
    at = 0
    for i, (keys, expected) in enumerate(STEPS):
        begin = at
        while begin < len(said) and said[begin][0] < sent[i]:
            begin += 1
        end = begin
        for part in expected:
            found = next((j for j in range(begin, len(said)) if part in said[j][1]), None)
            if found is None:
                print(f"{'':>13}  MISSING: {part}")
                failures += 1
            else:
                end = max(end, found + 1)
        print(f"{keys:>13}: " + " | ".join(text for _, text in said[begin:end]))
        at = end
    if failures:
        print(f"FAILED: Orca left {failures} thing(s) unsaid", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
