#!/usr/bin/python3
# Drives the real program through its accessible tree with a real AT-SPI client, as a screen
# reader sees it: every control of every window has a Russian name, the card's values can be
# read after opening iron and then hydrogen, a cell's press action opens its card, ten answers
# given through the press action reach the result, whose phrase can be read, and the table
# window has a name although its caption bar is empty.
# Usage: check-accessibility.py PROGRAM   (inside xvfb-run and with-window-manager.sh, which
# gives it a session bus; Debian's python3-pyatspi under /usr/bin/python3)
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TABLE = "Периодическая система элементов Д. И. Менделеева"
CYRILLIC = re.compile("[А-Яа-яЁё]")
failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


def wait_for(what, probe, timeout=10.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = probe()
        if found:
            return found
        time.sleep(0.05)
    raise SystemExit("FAIL: timed out waiting for " + what)


env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
program = subprocess.Popen([sys.argv[1]], env=env)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == program.pid:
            return app
    return None


def windows():
    app = application()
    return [w for w in app] if app else []


def window(name):
    def probe():
        for w in windows():
            if w.name == name and w.getState().contains(pyatspi.STATE_SHOWING):
                return w
        return None

    return wait_for("the window " + name, probe)


def gone(name):
    wait_for("the window " + name + " to close",
             lambda: all(w.name != name for w in windows()) or None)


def control(win, name):
    for c in win:
        if c.name == name:
            return c
    raise SystemExit("FAIL: no control named %r in %r; there are %r"
                     % (name, win.name, [c.name for c in win]))


def actions(obj):
    try:
        act = obj.queryAction()
    except NotImplementedError:
        return []
    return [act.getName(i) for i in range(act.nActions)]


def press(obj):
    act = obj.queryAction()
    names = [act.getName(i) for i in range(act.nActions)]
    if "Press" not in names:
        raise SystemExit("FAIL: %r offers no press action, only %r" % (obj.name, names))
    act.doAction(names.index("Press"))


def text_of(obj):
    t = obj.queryText()
    return t.getText(0, t.characterCount)


def check_names(win):
    if not CYRILLIC.search(win.name or ""):
        fail("the window %r has no Russian name" % win.name)
    for c in win:
        if not CYRILLIC.search(c.name or ""):
            fail("in %r a %s is named %r" % (win.name, c.getRoleName(), c.name))


# start: every control named, then on to the table by the press action.
start = window("Добро пожаловать!")
if start.getRoleName() != "frame":
    fail("start is a %s, not a frame" % start.getRoleName())
check_names(start)
press(control(start, "Помощь!"))
helpWindow = window("Помощь!")
check_names(helpWindow)
if "Помощник!" not in text_of(control(helpWindow, "Справка")):
    fail("the help text cannot be read")
press(control(helpWindow, "Выход"))
start = window("Добро пожаловать!")
press(control(start, "Запустить справочник!"))

# The table: its name, the names of its controls, press actions on the enabled cells only.
table = window(TABLE)
check_names(table)
for number, name in [(26, "№26 - Железо"), (105, "№105 - Нильсборий (Дубний)")]:
    if "Press" not in actions(control(table, name)):
        fail("cell %d offers no press action" % number)
if "Press" in actions(control(table, "№106 - Сиборгий")):
    fail("the disabled cell 106 offers a press action")
if text_of(control(table, "№26 - Железо")) != "Fe":
    fail("the text of cell 26 cannot be read")

# The card for iron, then for hydrogen: label and value together, and the description.
card_values = {
    26: ["Атомный номер: 26", "Химический символ: Fe", "Атомная масса: 55.845",
         "Название элемента: Железо", "Степени окисления: +2,+3"],
    1: ["Атомный номер: 1", "Химический символ: H", "Атомная масса: 1.00794",
        "Название элемента: Водород", "Степени окисления: -1,+1"],
}
for number, cell in [(26, "№26 - Железо"), (1, "№1 - Водород")]:
    press(control(table, cell))
    card = wait_for("the card of element %d" % number,
                    lambda: next((w for w in windows() if w.name == "Элемент!" and any(
                        c.name == card_values[number][0] for c in w)), None))
    check_names(card)
    for value in card_values[number]:
        control(card, value)
    description = text_of(control(card, "Описание элемента"))
    if len(description) < 100:
        fail("the description of element %d reads %r" % (number, description))
press(control(card, "Выход к таблице"))
gone("Элемент!")
press(control(window(TABLE), "Выход"))
gone(TABLE)

# What the program announces: the descriptions that change on the control in focus, which a
# screen reader reads out.
described = []


def labels_of(obj):
    """The names of the objects that label obj."""
    names = []
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def on_description(event):
    if event.source.getState().contains(pyatspi.STATE_FOCUSED):
        described.append(" ".join(labels_of(event.source) + [event.source.description]))


pyatspi.Registry.registerEventListener(on_description,
                                       "object:property-change:accessible-description")


def announced(text):
    def probe():
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        return any(text in d for d in described) or None

    return probe


# The quiz: ten answers through the press action; always the last answer in tab order (D),
# which is right in questions 1, 2, 8 and 10.
press(control(window("Добро пожаловать!"), "Тесты"))
menu = window("Меню")
check_names(menu)
press(control(menu, "Основные понятия и законы химии"))
for question in range(1, 11):
    test = wait_for("question %d" % question, lambda: next(
        (w for w in windows() if w.name == "Тест"
         and any(c.name.startswith("%d)" % question) for c in w)), None))
    check_names(test)
    asked = next(c for c in test if c.name.startswith("%d)" % question))
    if asked.getRole() != pyatspi.ROLE_LABEL:
        fail("question %d is a %s, not a label" % (question, asked.getRoleName()))
    answers = [c for c in test if c.name.startswith("Ответ: ")]
    if len(answers) != 4:
        fail("question %d shows %d answers" % (question, len(answers)))
    # The window lists them as the design places them, A, C, B, D; they are read by letter.
    listed = "Варианты ответа: %s." % "; ".join(
        answers[i].name[len("Ответ: "):] for i in (0, 2, 1, 3))
    for answer in answers:
        if labels_of(answer) != [asked.name] or answer.description != listed:
            fail("an answer of question %d is labelled by %r and described as %r, not %r"
                 % (question, labels_of(answer), answer.description, listed))
    press(answers[-1])
    if question < 10:
        wait_for("question %d to be announced on the answer in focus" % (question + 1),
                 announced("%d) " % (question + 1)))
result = window("Результат")
check_names(result)
control(result, "Ваш результат - 40 %")
press(control(result, "Выход"))
menu = window("Меню")
press(control(menu, "Выход из программы"))

try:
    status = program.wait(timeout=10)
except subprocess.TimeoutExpired:
    program.kill()
    raise SystemExit("FAIL: the program did not end")
if status != 0:
    fail("the program ended with status %d" % status)
if failures:
    sys.exit(1)
print("accessible tree and actions: all checks passed")
