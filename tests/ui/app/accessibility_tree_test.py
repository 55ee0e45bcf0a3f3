# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's windows as a screen reader on the desktop finds them: through AT-SPI, on a
session bus and an accessibility bus of the test's own, the real program on an X server of its
own. It opens a set of runs, opens every window by their buttons' actions, dumps the tree in
both languages and checks that every control a user can reach is named and that the summary,
the log, the check, the plan and the run list are there with their text.

usage: python3 accessibility_tree_test.py QUILLMAR QUILLMAR_CLI [DUMP_FILE]"""
import os
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# Controls a user reaches and a screen reader announces by their name.
NAMED_ROLES = {"push button", "text", "combo box", "table", "list", "page tab list", "page tab",
               "check box", "password text", "spin button", "entry", "tool bar"}


class Daemons:
    """The X server, the session bus and the accessibility bus: started here, ended here by
    their process groups, so that nothing of them outlives the test."""

    def __init__(self, home):
        self.groups = []
        self.env = dict(os.environ, HOME=str(home), XDG_STATE_HOME=str(home / "state"),
                        XDG_CONFIG_HOME=str(home / "config"), XDG_RUNTIME_DIR=str(home / "run"),
                        LC_ALL="C.UTF-8", LANG="C.UTF-8")
        (home / "run").mkdir(mode=0o700)
        for name in ["DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM",
                     "WAYLAND_DISPLAY", "SESSION_MANAGER"]:
            self.env.pop(name, None)

    def start(self, args, env=None, **kwargs):
        process = subprocess.Popen(args, env=env or self.env, start_new_session=True, **kwargs)
        self.groups.append(process)
        return process

    def up(self):
        # The X server picks a free display and writes its number.
        read, write = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1600x1000x24",
                    "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as out:
            self.env["DISPLAY"] = ":" + out.readline().strip()
        bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address"],
                         stdout=subprocess.PIPE, text=True)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        self.start([BUS_LAUNCHER, "--launch-immediately"], stderr=subprocess.DEVNULL)
        # A program that starts before the accessibility bus is up never joins it.
        wait_for("the accessibility bus", lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True).returncode == 0)
        os.environ.update({k: self.env[k] for k in ["DISPLAY", "DBUS_SESSION_BUS_ADDRESS"]})

    def down(self):
        for process in reversed(self.groups):
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()


def wait_for(what, condition, timeout=30):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = condition()
        if found:
            return found
        time.sleep(0.1)
    raise AssertionError(f"timed out waiting for {what}")


def describe(node, depth, lines):
    """A line for node and one for each of its descendants, indented by depth."""
    role = node.getRoleName()
    states = node.getState()
    text = ""
    if role in {"text", "table cell", "label"}:
        try:
            t = node.queryText()
            text = t.getText(0, min(t.characterCount, 160))
        except NotImplementedError:
            pass
    marks = [s for s, on in [("focusable", states.contains(pyatspi.STATE_FOCUSABLE)),
                             ("showing", states.contains(pyatspi.STATE_SHOWING))] if on]
    line = "  " * depth + f"[{role}] {node.name!r}"
    if node.description:
        line += f" — {node.description[:80]!r}"
    if marks:
        line += " {" + ",".join(marks) + "}"
    if text:
        line += " = " + repr(text)
    lines.append(line)
    if role == "table":
        # A table's cells are its children; a few rows of them tell enough.
        count = min(node.childCount, 24)
    else:
        count = node.childCount
    for i in range(count):
        child = node.getChildAtIndex(i)
        if child is not None:
            describe(child, depth + 1, lines)


def walk(node):
    yield node
    count = node.childCount
    if node.getRoleName() == "table":
        count = 0  # the cells are read through the table's interface
    for i in range(count):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find(root, role, name=None):
    for node in walk(root):
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
    return None


def cells(table):
    t = table.queryTable()
    return [[t.getAccessibleAt(r, c).name for c in range(t.nColumns)] for r in range(t.nRows)]


def main_window(app):
    return wait_for("the main window", lambda: next(
        (app.getChildAtIndex(i) for i in range(app.childCount)
         if app.getChildAtIndex(i).name.endswith("Quillmar")), None))


def press(window, button_name):
    button = wait_for(f"button {button_name}", lambda: find(window, "push button", button_name))
    action = button.queryAction()
    action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))


def key(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    time.sleep(0.2)


class Program:
    """The program on the test's buses and X server, with a home of its own, so that no
    session it leaves is offered to the next."""

    def __init__(self, daemons, quillmar, set_file, home):
        # Qt speaks AT-SPI on X11 only, and without a desktop that asks for it only when told.
        env = dict(daemons.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   HOME=str(home), XDG_STATE_HOME=str(home / "state"),
                   XDG_CONFIG_HOME=str(home / "config"))
        self.process = daemons.start([quillmar, str(set_file)], env=env,
                                     stderr=subprocess.DEVNULL)

    def app(self):
        def found():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.name == "Quillmar":
                    return app
            return None
        return wait_for("the program on the accessibility bus", found)

    def end(self):
        self.process.kill()
        self.process.wait()


def check(app, lang, texts, failures):
    """Every focusable control of every window named; the results there with their text."""
    for node in walk(app):
        states = node.getState()
        if not states.contains(pyatspi.STATE_FOCUSABLE) or node.getRoleName() not in NAMED_ROLES:
            continue
        if not node.name.strip():
            parent = node.parent
            failures.append(f"{lang}: unnamed {node.getRoleName()} in "
                            f"{parent.getRoleName() if parent else '?'} {parent.name if parent else ''!r}")
    main = main_window(app)
    summary = find(main, "table", texts["summary"])
    if summary is None:
        failures.append(f"{lang}: no summary table named {texts['summary']!r}")
    else:
        rows = cells(summary)
        if len(rows) != 6 or not all(row[0] and row[1] for row in rows):
            failures.append(f"{lang}: the summary's cells: {rows!r}")
    log = find(main, "text", texts["log"])
    if log is None:
        failures.append(f"{lang}: no log named {texts['log']!r}")
    else:
        text = log.queryText()
        whole = text.getText(0, text.characterCount)
        if texts["log line"] not in whole:
            failures.append(f"{lang}: the log's text lacks {texts['log line']!r}")
        line = text.getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_LINE_START)
        if not line[0].strip():
            failures.append(f"{lang}: the log's first line is empty")
    for name in [texts["check"], texts["plan"], texts["runs"]]:
        table = find(app, "table", name)
        if table is None:
            failures.append(f"{lang}: no table named {name!r}")
        elif not cells(table) or not any(cell for row in cells(table) for cell in row):
            failures.append(f"{lang}: table {name!r} has no text")


def main():
    quillmar, cli = sys.argv[1], sys.argv[2]
    dump_file = Path(sys.argv[3]) if len(sys.argv) > 3 else None
    work = Path(tempfile.mkdtemp(prefix="quillmar-atspi-"))
    set_file = work / "runs.quillmar"
    subprocess.run([cli, "--diameter", "100", "--length", "200", "--nozzle", "5", "--rpm", "100",
                    "--thickness", "0,5", "--sweep", "rpm=50:150:50", "--set", str(set_file)],
                   check=True, stdout=subprocess.DEVNULL)
    daemons = Daemons(work)
    failures = []
    dump = []
    try:
        daemons.up()
        global pyatspi
        import pyatspi  # reads the session bus's address on import
        # The log stays in the language of its run, as a language switch leaves it; each
        # window takes the language as it opens, so each language has a session of its own.
        languages = [("ru", {"summary": "Оптимальные режимы", "log": "Ход решения",
                             "log line": "Начальные данные", "check": "Проверка режима",
                             "plan": "План процесса", "runs": "Расчеты набора"},
                      ["График", "Схема", "Серия", "3 расч."]),
                     ("en", {"summary": "Optimal modes", "log": "Solving",
                             "log line": "Начальные данные", "check": "Mode check",
                             "plan": "Process plan", "runs": "Runs in the set"},
                      ["Graph", "Scheme", "Series", "3 runs"])]
        for lang, texts, buttons in languages:
            program = Program(daemons, quillmar, set_file, work / lang)
            app = program.app()
            if lang == "en":
                # The language box opened by its action, as a reader's user opens it; its
                # list takes the keyboard, where Down and Return choose English.
                box = wait_for("the language box", lambda: find(main_window(app), "combo box",
                                                                "Язык интерфейса"))
                box.queryAction().doAction(0)
                time.sleep(0.5)
                for keysym in [0xFF54, 0xFF0D]:  # Down, Return
                    key(keysym)
                wait_for("the English texts", lambda: find(main_window(app), "push button",
                                                           "Solve"))
            for button in buttons:
                press(main_window(app), button)
            time.sleep(1)
            lines = []
            describe(app, 0, lines)
            dump.append(f"===== {lang} =====")
            dump.extend(lines)
            check(app, lang, texts, failures)
            program.end()
    finally:
        daemons.down()
        if dump_file:
            dump_file.write_text("\n".join(dump) + "\n")
    for failure in failures:
        print("FAIL:", failure)
    print(f"{0 if failures else 1} passed, {len(failures) and 1} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
