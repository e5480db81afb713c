#!/usr/bin/python3
# A blind pupil's tour with the real screen reader: Debian's Orca runs on the session bus of the
# test, its speech goes to a null sound device, and what it says is read from its debug log. Keys
# go to the program through the X server's test extension, and each step waits until Orca has
# said what the pupil must hear (or a few seconds have passed):
#   - a screen reader started after the program is served;
#   - the table: every cell focus is heard with the element's name, also on a second visit, as
#     one focus event with no more text, caret and selection events than a line edit's, and
#     "where am I" names the cell in focus;
#   - a card opened from a cell and refilled from another one says which element it shows, and
#     the cell is heard once when the card is left by the keyboard;
#   - arrows walk the table as a grid, each cell says its block, and 20 moves from cell to cell
#     by Tab and arrows say nothing of the cell left ("Text unselected");
#   - 30 fast Tabs leave Orca silent within 2 s of the last key;
#   - the card's fields and the other buttons without an action are heard as labels, and Escape
#     leaves the card and Help;
#   - the quiz: each of the ten questions is heard, before the answer in focus, with the answers
#     in the order of their letters, then the result;
#   - the program started again under the running screen reader: the flat review of its table,
#     which the program built ahead while the welcome window was read, reads the cells.
# Usage: check-orca.py PROGRAM   (inside xvfb-run and with-window-manager.sh, which give it an X
# server, a window manager and a session bus of its own; /usr/bin/python3 and Debian's orca)
import ctypes
import datetime
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PROGRAM = sys.argv[1]
ORCA = "/usr/bin/orca"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
STEP_TIMEOUT = 5.0     # for one thing Orca must say after a key
FLOOD_QUIET = 2.0      # Orca is silent this long after the last of the fast Tabs
FLOOD_SETTLE = 60.0    # how long Orca is given to finish what a flood queued

TABLE = "Периодическая система элементов Д. И. Менделеева"
QUESTIONS = [
    "1) Сколько химических элементов",
    "2) Какой элемент используется",
    "3) Какое из данных явлений",
    "4) Веществом не является",
    "5) Укажите вещество молекулярного строения",
    "6) Укажите сложное вещество",
    "7) Укажите простое вещество",
    "8) Относительная формульная масса",
    "9) Каково химическое количество метана",
    "10) Каково химическое количество серной кислоты",
]
CELLS = {1: "№1 - Водород", 2: "№2 - Гелий", 3: "№3 - Литий", 4: "№4 - Бериллий",
         5: "№5 - Бор", 6: "№6 - Углерод", 7: "№7 - Азот", 8: "№8 - Кислород", 9: "№9 - Фтор",
         10: "№10 - Неон", 11: "№11 - Натрий", 12: "№12 - Магний", 13: "№13 - Алюминий",
         15: "№15 - Фосфор", 16: "№16 - Сера", 17: "№17 - Хлор", 18: "№18 - Аргон",
         31: "№31 - Галлий"}
CARDS = {1: "Водород, H, № 1", 2: "Гелий, He, № 2"}

failures = []
home = tempfile.mkdtemp(prefix="chemref-orca-")
log_path = os.path.join(home, "orca-debug.log")
started = []  # processes of this test, ended in reverse order


def fail(message):
    failures.append(message)
    print("FAIL:", message, flush=True)


class Transcript:
    """Orca's debug log, read as it grows: what it said and the events it received."""

    LINE = re.compile(r"^(\d\d):(\d\d):(\d\d)\.(\d{6}) - (.*)$")
    # An event Orca received from the program.
    EVENT = re.compile(r"^EVENT MANAGER: (\S+) for \[.*\] in \[application \| chemref\]")
    # The text in quotes, then the voice's settings when they are not the default ones (a list
    # of them for what the flat review says).
    SPEECH = re.compile(r"^SPEECH OUTPUT: '(.*)'\s*(\[?\{[^{}]*\}\]?)?$")

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.rest = ""
        self.lines = []    # (time, text) of every time-stamped line
        self.speech = []   # (time, text) of what was said
        self.last_growth = time.monotonic()

    def read(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                log.seek(self.offset)
                chunk = log.read()
                self.offset = log.tell()
        except FileNotFoundError:
            return
        if not chunk:
            return
        self.last_growth = time.monotonic()
        chunk = self.rest + chunk
        *whole, self.rest = chunk.split("\n")
        today = datetime.date.today()
        for line in whole:
            m = self.LINE.match(line)
            if not m:
                continue
            h, mi, s, us, text = m.groups()
            when = datetime.datetime.combine(today, datetime.time(int(h), int(mi), int(s),
                                                                  int(us)))
            self.lines.append((when, text))
            said = self.SPEECH.match(text)
            if said:
                self.speech.append((when, said.group(1)))

    def mark(self):
        self.read()
        return len(self.speech), len(self.lines)

    def events_since(self, mark):
        self.read()
        found = (self.EVENT.match(text) for _, text in self.lines[mark[1]:])
        return [m.group(1) for m in found if m]

    def said_since(self, mark):
        self.read()
        return [text for _, text in self.speech[mark[0]:]]

    def wait_for(self, text, mark, timeout=STEP_TIMEOUT):
        """Waits until Orca has said something that contains text since mark."""
        end = time.monotonic() + timeout
        while True:
            self.read()
            if any(text in said for _, said in self.speech[mark[0]:]):
                return True
            if time.monotonic() > end:
                return False
            time.sleep(0.05)

    def settle(self, quiet=0.4, timeout=5.0):
        """Waits until Orca's log has stopped growing for a moment."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.read()
            if time.monotonic() - self.last_growth >= quiet:
                return True
            time.sleep(0.05)
        return False


transcript = Transcript(log_path)


def start(command, **kwargs):
    process = subprocess.Popen(command, **kwargs)
    started.append(process)
    return process


# Processes that the test's own ones start in the background (speech-dispatcher, which Orca's
# speech library spawns as a daemon, its speech modules, the accessibility bus and its registry)
# become this script's children when their parents go, so that each is found and ended by its
# process id, and none is left running or unreaped.
PR_SET_CHILD_SUBREAPER = 36
ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


def descendants():
    """The process ids of every live process below this one."""
    parents = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat:
                # The command may hold blanks and parentheses: the fields follow the last ')'.
                fields = stat.read().rsplit(")", 1)[1].split()
        except (OSError, IndexError):
            continue
        if fields[0] != "Z":
            parents.setdefault(int(fields[1]), []).append(int(entry))
    found, todo = [], [os.getpid()]
    while todo:
        for child in parents.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def command_of(pid):
    for name, brackets in (("cmdline", False), ("comm", True)):
        try:
            with open("/proc/%d/%s" % (pid, name), "rb") as f:
                text = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except OSError:
            continue
        if text:
            return "[%s]" % text if brackets else text
    return "?"


def reap():
    """Collects the exit status of every child that has ended (the test's own Popen objects have
    been waited for already)."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def end_all(grace=3.0):
    """Ends every process this test started, directly or not: SIGTERM, and SIGKILL for those
    still there after the grace period (speech-dispatcher and its modules may ignore SIGTERM)."""
    for process in reversed(started):
        if process.poll() is None:
            process.terminate()
    end = time.monotonic() + grace
    for process in reversed(started):
        try:
            process.wait(timeout=max(0.0, end - time.monotonic()))
        except subprocess.TimeoutExpired:
            pass
    left = descendants()
    for pid in left:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    while left and time.monotonic() < end:
        time.sleep(0.05)
        reap()
        left = descendants()
    for pid in left:
        print("ended with SIGKILL, as it ignored SIGTERM: %d %s" % (pid, command_of(pid)),
              flush=True)
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    for process in started:
        if process.poll() is None:
            process.wait()
    end = time.monotonic() + 5.0
    while descendants() and time.monotonic() < end:
        time.sleep(0.05)
        reap()
    reap()
    for pid in descendants():
        fail("process %d (%s) outlived the test" % (pid, command_of(pid)))


def keys(*names, delay=0):
    subprocess.run(["xdotool", "key", "--delay", str(delay)] + list(names), check=True)


def active_window_name():
    found = subprocess.run(["xdotool", "getactivewindow", "getwindowname"],
                           capture_output=True, text=True)
    return found.stdout.rstrip("\n") if found.returncode == 0 else None


def wait_active(name, timeout=10.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if active_window_name() == name:
            return True
        time.sleep(0.05)
    return False


def step(what, key_names, expected, timeout=STEP_TIMEOUT, one_focus=False, unheard=(),
         once=None):
    """Presses keys once Orca has settled and checks that it says each expected text; with
    one_focus, also that the program told one focus, and no more text, caret and selection
    events than a plain line edit (a selection and a caret move). Nothing it says may contain a
    text of unheard (in any case); the word once, if given, is in one of its utterances only."""
    transcript.settle()
    mark = transcript.mark()
    if key_names:
        keys(*key_names)
    ok = True
    for text in expected:
        if not transcript.wait_for(text, mark, timeout):
            fail("%s: Orca did not say %r; it said %r"
                 % (what, text, transcript.said_since(mark)))
            ok = False
            timeout = 0.5  # the rest has had its time
    if unheard or once:
        transcript.settle()
        said = transcript.said_since(mark)
        for text in unheard:
            if any(text.lower() in line.lower() for line in said):
                fail("%s: Orca said %r; it said %r" % (what, text, said))
                ok = False
        if once:
            times = sum(1 for line in said if re.search(r"\b%s\b" % re.escape(once), line))
            if times != 1:
                fail("%s: Orca said %r in %d utterances; it said %r" % (what, once, times, said))
                ok = False
    if one_focus:
        transcript.settle()
        events = transcript.events_since(mark)
        focus = events.count("focus:")
        text = [e for e in events if e.startswith("object:text-")]
        print("%s: %d events: %s" % (what, len(events), ", ".join(events)), flush=True)
        if focus != 1 or len(text) > 2:
            fail("%s: %d focus events and %d of text, caret and selection (%s)"
                 % (what, focus, len(text), ", ".join(events)))
            ok = False
    return ok


def press_to_end(process, who):
    """Presses Return on the button in focus, which ends the program with status 0."""
    transcript.settle()
    keys("Return")
    try:
        status = process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        fail("%s did not end" % who)
        return
    if status != 0:
        fail("%s ended with status %s" % (who, status))


def heard_in_order(what, mark, first, then, timeout=5.0):
    """Checks that Orca said first and then after it, since mark (in one utterance or in two).
    What comes after first may still be on its way; what was said before first (the end of
    the last step, late) does not count."""
    deadline = time.monotonic() + timeout
    while True:
        said = " | ".join(transcript.said_since(mark))
        at_first = said.find(first)
        if at_first >= 0 and said.find(then, at_first + len(first)) >= 0:
            return
        if time.monotonic() >= deadline:
            fail("%s: Orca did not say %r before %r; it said %r" % (what, first, then, said))
            return
        time.sleep(0.1)


def heard_as(what, mark, name, role):
    """Checks that Orca presented name with that role (its words for roles are English here)."""
    said = transcript.said_since(mark)
    if not any(name in text and text.rstrip(". ").endswith(role) for text in said):
        fail("%s: Orca did not say %r as a %s; it said %r" % (what, name, role, said))


# The session of a desktop: the accessibility bus, speech through speech-dispatcher into a null
# sound device (it stalls without a sound device), all in a home of this test's own.
env = dict(os.environ)
for name in ("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "AT_SPI_BUS_ADDRESS", "NO_AT_BRIDGE",
             "QT_ACCESSIBILITY"):
    env.pop(name, None)
runtime = os.path.join(home, "run")
os.makedirs(runtime, mode=0o700)
env.update(HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, "config"),
           XDG_CACHE_HOME=os.path.join(home, "cache"), XDG_DATA_HOME=os.path.join(home, "data"),
           QT_QPA_PLATFORM="xcb")
with open(os.path.join(home, ".asoundrc"), "w") as asoundrc:
    asoundrc.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
# speech-dispatcher picks its sound output by the client libraries installed: where PulseAudio's
# is, as on every desktop with sound, it tries only PulseAudio, which has no server here, and its
# speech module then stalls Orca after a few utterances. The test names its output itself: the
# system's configuration with ALSA, whose default device is the null one above.
speechd_config = os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher")
os.makedirs(speechd_config)
with open("/etc/speech-dispatcher/speechd.conf", encoding="utf-8") as system_config, \
        open(os.path.join(speechd_config, "speechd.conf"), "w", encoding="utf-8") as own:
    own.write(system_config.read())
    own.write('\n# This test\'s sound output (check-orca.py).\nAudioOutputMethod "alsa"\n')

# Orca opens its debug file block-buffered; this opens it line-buffered, so that the log can be
# read while Orca speaks. Orca also refuses to start while any other Orca of the same user runs
# on the machine, in whatever session: this one minds only its own session.
orca_wrapper = os.path.join(home, "orca-line-buffered.py")
with open(orca_wrapper, "w") as wrapper:
    wrapper.write(
        "import builtins, runpy, sys\n"
        "log = sys.argv[1]\n"
        "real_open = builtins.open\n"
        "def line_buffered(file, mode='r', buffering=-1, *args, **kwargs):\n"
        "    if file == log and 'w' in mode:\n"
        "        buffering = 1\n"
        "    return real_open(file, mode, buffering, *args, **kwargs)\n"
        "builtins.open = line_buffered\n"
        "sys.argv = [%r, '--debug-file=' + log]\n"
        "launcher = runpy.run_path(%r, run_name='orca_launcher')\n"
        "launcher['main'].__globals__['otherOrcas'] = lambda: []\n"
        "sys.exit(launcher['main']())\n" % (ORCA, ORCA))

program = None
try:
    # In a fresh home the toolkits' switch is off: the bus says no screen reader is running.
    start([BUS_LAUNCHER, "--launch-immediately"], env=env)

    # The program first, while no screen reader runs.
    program = start([PROGRAM], env=env)
    if not wait_active("Добро пожаловать!"):
        raise SystemExit("FAIL: the welcome window did not become active")
    # Orca says the roles in the desktop's language; the checks of roles read English ones.
    orca_env = dict(env, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    orca_env.pop("LANGUAGE", None)
    orca = start(["/usr/bin/python3", orca_wrapper, log_path], env=orca_env,
                 stdout=subprocess.DEVNULL, stderr=open(os.path.join(home, "orca.err"), "w"))
    if not transcript.wait_for("Screen reader on", (0, 0), timeout=60):
        raise SystemExit("FAIL: Orca did not start; see " + home)

    # A screen reader started after the program hears it.
    if not step("started after the program, Tab on the welcome window", ["Tab"],
                ["Выход!"]):
        # Go on with a program started under the screen reader, to test the rest.
        program.terminate()
        program.wait(timeout=10)
        mark = transcript.mark()
        program = start([PROGRAM], env=env)
        if not wait_active("Добро пожаловать!"):
            raise SystemExit("FAIL: the welcome window did not become active again")
        if not transcript.wait_for("Запустить справочник!", mark):
            raise SystemExit("FAIL: the program started under Orca is not heard either")
    else:
        step("welcome window, back", ["shift+Tab"], ["Запустить справочник!"])

    # The table: H has the focus when it opens; each cell is heard on every visit.
    step("the table opens", ["Return"], [TABLE, CELLS[1]])
    step("Tab to He", ["Tab"], [CELLS[2]], one_focus=True)
    step("Tab to Li", ["Tab"], [CELLS[3]])
    step("Shift+Tab back to He, its second visit", ["shift+Tab"], [CELLS[2]], one_focus=True)
    step("Shift+Tab back to H, its second visit", ["shift+Tab"], [CELLS[1]])
    step("where am I on H", ["KP_Enter"], [CELLS[1]])

    # A card and a refill: each says which element it shows; its caption stays.
    step("Return on H opens the card", ["Return"], ["Элемент!", CARDS[1]])
    step("Alt+Tab back to the table", ["alt+Tab"], [CELLS[1]])
    step("Tab to He", ["Tab"], [CELLS[2]])
    step("Return on He refills the card", ["Return"], [CARDS[2]])
    mark = transcript.mark()
    step("Tab to the card's number", ["Tab"], ["Атомный номер: 2"])
    step("Tab to the number sign", ["Tab"], ["Знак номера"])
    heard_as("the card's number and number sign", mark, "Атомный номер: 2", "label")
    heard_as("the card's number sign", mark, "Знак номера", "label")
    step("Shift+Tab, Shift+Tab back to Выход", ["shift+Tab", "shift+Tab"], ["Выход к таблице"])
    # Opened and left by the keyboard: the cell is heard once, as on any visit.
    step("Выход on the card, back to He", ["Return"], [CELLS[2]], once="He",
         unheard=["unselected"])
    step("Return on He opens the card again", ["Return"], ["Элемент!", CARDS[2]])
    if not step("Escape on the card, back to He", ["Escape"], [CELLS[2]]):
        # Go on with the rest from the table: "Выход к таблице" has the focus.
        step("Выход on the card instead, back to He", ["Return"], [CELLS[2]])
    step("Shift+Tab to H", ["shift+Tab"], [CELLS[1]])

    # From cell to cell by Tab and by arrows: the cell reached, nothing of the one left. Each
    # arrives with its symbol selected and the caret at its end, so that Right, Up and Down go
    # on at once.
    moves = [("Tab", n) for n in range(2, 12)] + [("Up", 3)] \
        + [("Right", n) for n in (4, 5, 6, 7)] + [("Down", 15)] \
        + [("Right", n) for n in (16, 17, 18)] + [("Up", 10)]
    for key, target in moves:
        step("%s to %s, no word of the cell left" % (key, CELLS[target]), [key],
             [CELLS[target]], unheard=["unselected"])
    step("Up from Ne to He", ["Up"], [CELLS[2]])
    step("Shift+Tab from He to H", ["shift+Tab"], [CELLS[1]])

    # Arrows walk the grid; Left and Right first move the caret inside the symbol. A cell
    # reached from the right has its caret at the start, and the next Left goes on.
    # Each cell says its place and its block, which the table shows by its colour.
    step("Down from H to Li", ["Down"], [CELLS[3], "Период 2, группа I A, s-элемент"],
         one_focus=True)
    step("Right from Li to Be", ["Right"], [CELLS[4]])
    step("Right from Be over the gap to B", ["Right"], [CELLS[5], "p-элемент"])
    step("Down from B to Al", ["Down"], [CELLS[13]])
    step("Left, Left: to the start of Al, then over the gap to Mg", ["Left", "Left"],
         [CELLS[12]])
    step("Left from Mg to Na", ["Left"], [CELLS[11]])
    step("Up from Na to Li", ["Up"], [CELLS[3]])
    step("Up from Li to H", ["Up"], [CELLS[1]])

    # Fast Tabs, five a second: Orca follows and is silent soon after the last key.
    for direction, target in (("Tab", 31), ("shift+Tab", 1)):
        transcript.settle()
        mark = transcript.mark()
        keys(*[direction] * 30, delay=200)
        last_key = datetime.datetime.now()
        # Until Orca has done with what the keys queued, within bounds: the cell reached, then
        # a pause.
        transcript.wait_for(CELLS[target], mark, timeout=FLOOD_SETTLE)
        time.sleep(FLOOD_QUIET)
        transcript.settle(quiet=2.0, timeout=FLOOD_SETTLE)
        said = [(when, text) for when, text in transcript.speech[mark[0]:]]
        late = [(when, text) for when, text in said
                if (when - last_key).total_seconds() > FLOOD_QUIET]
        quiet_after = max([(when - last_key).total_seconds() for when, _ in said] + [0.0])
        print("30 fast %s: the last speech %.1f s after the last key" % (direction, quiet_after),
              flush=True)
        if late:
            fail("30 fast %s: Orca still spoke %.1f s after the last key (%d lines later "
                 "than %.0f s)" % (direction, (late[-1][0] - last_key).total_seconds(),
                                   len(late), FLOOD_QUIET))
        if not any(CELLS[target] in text for _, text in said):
            fail("30 fast %s: the cell reached, %r, was not heard" % (direction, CELLS[target]))
    step("Shift+Tab from H to the table's Выход из программы", ["shift+Tab"],
         ["Выход из программы"])
    step("Shift+Tab to Выход", ["shift+Tab"], ["Выход"])
    step("Return on Выход: back to the welcome window", ["Return"],
         ["Добро пожаловать!", "Запустить справочник!"])

    # Help, and Escape out of it as its Выход.
    step("Tab, Tab to Помощь!", ["Tab", "Tab"], ["Помощь!"])
    step("Return on Помощь! opens Help", ["Return"], ["Справка"])
    if not step("Escape in Help: back to the welcome window", ["Escape"],
                ["Добро пожаловать!", "Запустить справочник!"]):
        step("Tab to Help's Выход and press it instead", ["Tab", "Return"],
             ["Добро пожаловать!", "Запустить справочник!"])

    # The quiz: every question is heard as it comes, the question before the answer in focus,
    # the answers by their letters; then the result. The buttons without an action are labels.
    step("Tab to Тесты", ["Tab", "Tab", "Tab"], ["Тесты"])
    step("Space on Тесты opens the menu", ["space"], ["Меню", "Основные понятия и законы химии"])
    mark = transcript.mark()
    step("Shift+Tab to the menu's note", ["shift+Tab"], ["Тест пока всего один!"])
    heard_as("the menu's note", mark, "Тест пока всего один!", "label")
    step("Tab back to the test", ["Tab"], ["Основные понятия и законы химии"])
    mark = transcript.mark()
    step("Return starts the test: question 1", ["Return"], [QUESTIONS[0]])
    heard_as("question 1", mark, QUESTIONS[0], "label")
    step("Shift+Tab past Выход to the topic", ["shift+Tab"], ["Выход"])
    mark = transcript.mark()
    step("Shift+Tab to the topic", ["shift+Tab"], ["Основные понятия и законы химии"])
    heard_as("the topic", mark, "Основные понятия и законы химии", "label")
    step("Tab, Tab back to the question", ["Tab", "Tab"], [QUESTIONS[0]])
    step("Tab to the first answer", ["Tab"],
         ["Ответ: менее 102", "Варианты ответа: менее 102; 103 - 107; 108-115; более 116."])
    for number in range(2, 11):
        mark = transcript.mark()
        step("answer %d, then question %d" % (number - 1, number), ["Return"],
             [QUESTIONS[number - 1], "Ответ: "])
        heard_in_order("answer %d" % (number - 1), mark, QUESTIONS[number - 1], "Ответ: ")
        if number >= 9:
            heard_in_order("the answers of question %d" % number, mark, QUESTIONS[number - 1],
                           "Варианты ответа: 1; 2; 3; 4.")
    mark = transcript.mark()
    step("the tenth answer: the result", ["Return"], ["Ваш результат - 20 %"])
    heard_as("the result", mark, "Ваш результат - 20 %", "label")
    step("to the main menu", ["Tab", "Tab", "Tab", "space"], ["Добро пожаловать!"])
    step("Tab to Выход!", ["Tab"], ["Выход!"])
    press_to_end(program, "the program")

    # Started again under the running screen reader, as on a pupil's desktop: the table, built
    # ahead while the welcome window is read, is on screen for the flat review too (KP_8, the
    # current line, with NumLock off).
    mark = transcript.mark()
    program = start([PROGRAM], env=env)
    if not wait_active("Добро пожаловать!") or not transcript.wait_for("Запустить справочник!",
                                                                       mark):
        raise SystemExit("FAIL: the program started under Orca is not heard")
    time.sleep(1.0)  # the pupil reads; the table is built ahead meanwhile
    step("started under Orca, the table opens", ["Return"], [TABLE, CELLS[1]])
    step("flat review of the table, the current line", ["KP_Up"], ["Период 1 H"],
         unheard=["blank"])
    step("flat review, the next line", ["KP_Prior"], ["Период 2 Li Be"], unheard=["blank"])
    step("Shift+Tab to Выход из программы", ["shift+Tab"], ["Выход из программы"])
    press_to_end(program, "the program started under Orca")
except SystemExit as stopped:
    failures.append(str(stopped))
    print(stopped, flush=True)
finally:
    end_all()

transcript.read()
print("\nWhat Orca said (its debug log: %s):" % log_path)
for when, text in transcript.speech:
    print("  %s  %s" % (when.strftime("%H:%M:%S.%f")[:-3], text))
if failures:
    print("\n%d failed checks" % len(failures))
    sys.exit(1)
shutil.rmtree(home, ignore_errors=True)
print("the screen reader's tour: all checks passed")
