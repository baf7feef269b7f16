"""The real program driven from outside through AT-SPI, as a screen reader or voice control drives it.

Run by tests/program/atspi.sh inside tests/support/session.sh (a private display, D-Bus session and accessibility
bus). Checks the tree (roles, names, descriptions, relations), asks every text object every text question
at every offset with a timeout, tries to write into the read-only result, and changes each input through the
accessibility interfaces, checking all three texts and that each change ran its handler exactly once.
"""
import os
import re
import subprocess
import sys
import time

import json

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

# The texts every suite expects, one row per question (tests/expected/texts.json).
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "expected", "texts.json"),
          encoding="utf-8") as table:
    ANSWERS = json.load(table)["answers"]


def window_texts(name):
    """The width and length labels and the result text of the answer row `name`, as the window shows them."""
    row = ANSWERS[name]
    return row["window"]["width"], row["window"]["length"], row["lines"][0]


# Milliseconds one call may take before it counts as a hang.
CALL_TIMEOUT_MS = 3000

failures = []
checks = 0


def check(condition, what):
    global checks
    checks += 1
    if not condition:
        failures.append(what)
        print("FAIL:", what, flush=True)


def find_application(pid):
    deadline = time.time() + 20
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except GLib.Error:
                pass
        time.sleep(0.1)
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def relation_targets(node, kind):
    return [rel.getTarget(i) for rel in node.getRelationSet() if rel.getRelationType() == kind
            for i in range(rel.getNTargets())]


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def pump(seconds):
    """Lets events arrive: pyatspi delivers them from the GLib main context."""
    context = GLib.MainContext.default()
    deadline = time.time() + seconds
    while time.time() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


class Announcements:
    """Counts what the program announces: one per handler run. Qt 6.8 sends an announcement (its text in
    any_data); Qt 6.4 shows a hidden notification named by its text."""

    def __init__(self):
        self.heard = []
        pyatspi.Registry.registerEventListener(self._on_showing, "object:state-changed:showing")
        pyatspi.Registry.registerEventListener(self._on_announcement, "object:announcement")

    def _on_showing(self, event):
        try:
            if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                self.heard.append(event.source.name)
        except GLib.Error:
            # Gone by the time a client gets to it: a screen reader would say an empty "notification".
            self.heard.append("")

    def _on_announcement(self, event):
        if isinstance(event.any_data, str):
            self.heard.append(event.any_data)

    def after(self, action, expected=1, wait=5.0, settle=0.4):
        """What was announced for `action`: waits for the expected count, then a little more for extras."""
        pump(0.1)
        self.heard.clear()
        action()
        deadline = time.time() + wait
        while len(self.heard) < expected and time.time() < deadline:
            pump(0.05)
        pump(settle)
        return list(self.heard)


def run(what, section, *args):
    """Runs one group of checks; an exception fails the group and lets the others run."""
    try:
        return section(*args)
    except Exception as error:  # noqa: BLE001
        check(False, "%s: stopped by %s: %s" % (what, type(error).__name__, error))
        return None


def check_tree(app):
    # --- The tree ----------------------------------------------------------------------------------
    windows = [child for child in app if child is not None and child.name == "Halvrin 1.0"]
    check(len(windows) == 1, "one window named by its caption: %s" % [c.name for c in app])
    frame = windows[0]
    check(frame.getRole() == pyatspi.ROLE_FRAME, "the window is a frame, not a %s" % frame.getRoleName())
    check(frame.name == "Halvrin 1.0", "frame named by its caption: %r" % frame.name)
    check(bool(frame.description), "the frame is described")

    nodes = list(walk(frame))
    by_role = lambda role: [n for n in nodes if n.getRole() == role]  # noqa: E731
    combos = by_role(pyatspi.ROLE_COMBO_BOX)
    sliders = by_role(pyatspi.ROLE_SLIDER)
    texts = by_role(pyatspi.ROLE_TEXT)
    labels = by_role(pyatspi.ROLE_LABEL)
    check(len(combos) == 1 and len(sliders) == 2 and len(texts) == 2 and len(labels) == 3,
          "one box, two sliders, two text fields, three labels: %s" % [n.getRoleName() for n in nodes])
    box = combos[0]
    box_edit = next(n for n in texts if n.parent == box)
    result = next(n for n in texts if n.parent == frame)
    width, length = sliders
    if width.queryValue().maximumValue != 200:
        width, length = length, width

    check([t.name for t in relation_targets(box, pyatspi.RELATION_LABELLED_BY)] == ["Copper thickness"],
          "the box is labelled by Copper thickness")
    check(box_edit.name == "Copper thickness", "the box's edit keeps the box's name: %r" % box_edit.name)
    check(width.name == "Trace width 20 mil, 0.50 millimetres", "width slider name: %r" % width.name)
    check(length.name == "Trace length 50 millimetres", "length slider name: %r" % length.name)
    start_width, start_length, start_result = window_texts("1oz-20mil-50mm")
    for slider, shown in ((width, start_width), (length, start_length)):
        label = relation_targets(slider, pyatspi.RELATION_LABELLED_BY)
        check(len(label) == 1 and text_of(label[0]) == shown, "slider labelled by its label %r" % shown)
        check(len(label) == 1 and label[0].name == slider.name, "the label speaks as its slider")
        check(len(label) == 1 and relation_targets(label[0], pyatspi.RELATION_LABEL_FOR) == [slider],
              "the label points back to its slider")
    check(result.name == "Resistance", "result name: %r" % result.name)
    check(text_of(result) == start_result, "result text: %r" % text_of(result))
    check(result.description == "resistance 48.57 milliohm", "result in words: %r" % result.description)
    state = result.getState()
    check(state.contains(pyatspi.STATE_READ_ONLY) and not state.contains(pyatspi.STATE_EDITABLE),
          "the result is read-only and not editable")
    for control in (box, box_edit, width, length, result):
        check(bool(control.name) and bool(control.description),
              "%s has a name and a description" % control.getRoleName())


    return frame, nodes, box, box_edit, result, width, length


def probe_text_queries(nodes):
    # --- No text query hangs ---------------------------------------------------------------------
    boundaries = [pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_WORD_END,
                  pyatspi.TEXT_BOUNDARY_SENTENCE_START, pyatspi.TEXT_BOUNDARY_SENTENCE_END,
                  pyatspi.TEXT_BOUNDARY_LINE_START, pyatspi.TEXT_BOUNDARY_LINE_END]
    calls = 0
    slowest = 0.0
    for node in (n for n in nodes if "Text" in n.get_interfaces()):
        text = node.queryText()
        full = text.getText(0, -1)
        length_ = text.characterCount
        check(len(full) == length_, "%r: character count matches the text" % full)
        for offset in range(0, length_ + 2):
            queries = [(name, getattr(text, name), (offset, kind)) for kind in boundaries
                       for name in ("getTextAtOffset", "getTextBeforeOffset", "getTextAfterOffset")]
            queries += [("getCharacterAtOffset", text.getCharacterAtOffset, (offset,)),
                        ("getCharacterExtents", text.getCharacterExtents, (offset, pyatspi.DESKTOP_COORDS)),
                        ("getRangeExtents", text.getRangeExtents, (0, offset, pyatspi.DESKTOP_COORDS)),
                        ("getAttributeRun", text.getAttributeRun, (offset, True)),
                        ("getText", text.getText, (offset, length_ + 1))]
            for name, call, args in queries:
                started = time.monotonic()
                try:
                    answer = call(*args)
                except GLib.Error as error:
                    # A query that hangs leaves the program's only thread looping: nothing more will answer.
                    check(False, "%r: %s%s failed or hung: %s" % (full, name, args, error))
                    return
                took = time.monotonic() - started
                slowest = max(slowest, took)
                calls += 1
                if name == "getTextAtOffset" and offset < length_:
                    piece, start, end = answer
                    check(0 <= start <= end <= length_ and full[start:end] == piece,
                          "%r: %s%s gave a piece that is not in the text: %r" % (full, name, args, answer))
        for name, call, args in (("getNSelections", text.getNSelections, ()),
                                 ("getSelection", text.getSelection, (0,)),
                                 ("getOffsetAtPoint", text.getOffsetAtPoint, (0, 0, pyatspi.DESKTOP_COORDS))):
            try:
                call(*args)
                calls += 1
            except GLib.Error as error:
                check(False, "%r: %s failed: %s" % (full, name, error))
    print("text queries answered: %d, slowest %.3f s" % (calls, slowest))
    check(slowest < 1.0, "every text query answered at once")




def check_read_only(result):
    # --- Read-only stays read-only ---------------------------------------------------------------
    # Clients ask for the editing interface first and are told there is none.
    check("EditableText" not in result.get_interfaces(), "the read-only result lists no editable text")
    try:
        result.queryEditableText()
        check(False, "the read-only result offers no editable-text interface")
    except NotImplementedError:
        pass
    # A client that calls regardless reaches Qt's bridge, which answers true to every such call; the text
    # must stay as it is.
    attempts = [("set_text_contents", ("Resistance 0 Ohm",)), ("insert_text", (0, "x", 1)),
                ("delete_text", (0, 5)), ("cut_text", (0, 5)), ("paste_text", (0,))]
    for name, args in attempts:
        try:
            getattr(Atspi.EditableText, name)(result, *args)
        except GLib.Error:
            pass
        check(text_of(result) == window_texts("1oz-20mil-50mm")[2], "%s leaves the result as it was" % name)




def change_through_interfaces(box, box_edit, result, width, length):
    # --- Changes through the accessibility interfaces run the handlers, once ----------------------
    heard = Announcements()

    def state_is(width_shown, length_shown, result_shown, what):
        width_label = relation_targets(width, pyatspi.RELATION_LABELLED_BY)[0]
        length_label = relation_targets(length, pyatspi.RELATION_LABELLED_BY)[0]
        shown = (text_of(width_label), text_of(length_label), text_of(result))
        check(shown == (width_shown, length_shown, result_shown), "%s: the three texts are %s" % (what, shown))

    def set_value(slider, value):
        slider.queryValue().currentValue = value

    def set_box(text):
        box_edit.queryEditableText().setTextContents(text)

    def increase(slider):
        actions = slider.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        actions.doAction(names.index("Increase"))

    steps = [
        ("width slider's Increase action", lambda: increase(width),
         window_texts("1oz-21mil-50mm"),
         "21 mil, 0.53 millimetres, resistance 46.26 milliohm"),
        ("width slider to 4", lambda: set_value(width, 4),
         window_texts("1oz-4mil-50mm"),
         "4 mil, 0.10 millimetres, resistance 242.86 milliohm"),
        ("length slider to 100", lambda: set_value(length, 100),
         window_texts("1oz-4mil-100mm"),
         "100 millimetres, resistance 485.71 milliohm"),
        ("box text replaced by the 9 ounce entry", lambda: set_box("9 ounce = 300um"),
         window_texts("9oz-4mil-100mm"),
         "9 ounce, 300 micrometres, resistance 56.67 milliohm"),
        ("width slider far past its end", lambda: set_value(width, 1000),
         window_texts("9oz-200mil-100mm"),
         "200 mil, 5.00 millimetres, resistance 1.13 milliohm"),
        ("length slider to 5", lambda: set_value(length, 5),
         window_texts("9oz-200mil-5mm"),
         "5 millimetres, resistance 56.67 microohm"),
        ("length slider to where it is", lambda: set_value(length, 5),
         window_texts("9oz-200mil-5mm"),
         "5 millimetres, resistance 56.67 microohm"),
        ("box text that matches no entry", lambda: set_box("zzz"),
         window_texts("9oz-200mil-5mm"),
         "no matching copper weight, resistance 56.67 microohm"),
        ("box text set to an unfinished entry", lambda: set_box("2 ounce = um"),
         window_texts("9oz-200mil-5mm"),
         "no matching copper weight, resistance 56.67 microohm"),
        ("box text completed by an insertion", lambda: box_edit.queryEditableText().insertText(10, "70", 2),
         window_texts("2oz-200mil-5mm"),
         "2 ounce, 70 micrometres, resistance 242.86 microohm"),
    ]
    for what, action, shown, spoken in steps:
        announced = heard.after(action)
        state_is(*shown, what)
        check(announced == [spoken], "%s: each change announced once, in words: %r" % (what, announced))
    check(text_of(box_edit) == "2 ounce = 70um", "the box shows the text put in: %r" % text_of(box_edit))
    check(width.name == "Trace width 200 mil, 5.00 millimetres", "width name follows: %r" % width.name)


# What the program announces for a change of the width slider, and of the length slider.
WIDTH_TEXT = re.compile(r"[0-9]+ mil, ")
LENGTH_TEXT = re.compile(r"[0-9]+ millimetres, ")


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "0"] + list(names), check=True)


def pump_until(done, what, seconds=30):
    deadline = time.time() + seconds
    while not done() and time.time() < deadline:
        pump(0.05)
    check(done(), what)


def width_keys_handled(heard, width, length):
    """Waits until the program has handled every key sent so far to the width slider and announced what they
    did, and returns the slider's value then. Tab, sent after them, moves the focus to the length slider:
    once it has, every width key is handled and the value is final. Its announcement is the last one for
    the width. Then Right on the length slider, handled in a later turn of the program's event loop (so not
    said together with a width change), marks the end: the program sends its announcements in order."""
    keys("Tab")
    pump_until(lambda: length.getState().contains(pyatspi.STATE_FOCUSED), "Tab moved the focus to the length slider")
    end = int(round(width.queryValue().currentValue))
    pump_until(lambda: any(text.startswith("%d mil, " % end) for text in heard.heard),
               "the width slider's final value %d was announced" % end)
    keys("Right")
    pump_until(lambda: any(LENGTH_TEXT.match(text) for text in heard.heard), "Right moved the length slider")
    check("" not in heard.heard, "every announcement could still be read when the client got to it: %d could not"
          % heard.heard.count(""))
    heard.heard[:] = [text for text in heard.heard if WIDTH_TEXT.match(text)]
    return end


def focus_width_at(heard, width, value):
    """Sets the width slider and gives it the focus, once that change is announced: keys sent then are
    handled in later turns of the program's event loop, and announced apart from it."""
    heard.heard.clear()
    width.queryValue().currentValue = value
    check(width.queryComponent().grabFocus(), "the width slider takes the focus")
    pump_until(lambda: any(text.startswith("%d mil, " % value) for text in heard.heard),
               "the width slider set to %d was announced" % value)
    heard.heard.clear()


def hold_right(width, length):
    # --- Many changes at once: each announcement names its own value ----------------------------
    # Keys that arrive together are handled in one turn of the program's event loop; an announcement
    # queued for an earlier key must not speak a later key's text, so no text may come twice.
    heard = Announcements()

    def held_down():  # the X server repeats it
        subprocess.run(["xdotool", "keydown", "Right"], check=True)
        time.sleep(1.5)
        subprocess.run(["xdotool", "keyup", "Right"], check=True)

    for what, action in (("ten keys with no delay", lambda: keys(*["Right"] * 10)), ("Right held down", held_down)):
        focus_width_at(heard, width, 20)
        action()
        end = width_keys_handled(heard, width, length)
        announced = list(heard.heard)
        print("%s, 20 to %d, announced: %r" % (what, end, [text.split(",")[0] for text in announced]))
        values = [int(text.split(" ", 1)[0]) for text in announced if text.split(" ", 1)[0].isdigit()]
        check(end > 21, "%s: the slider moved several steps (20 to %d)" % (what, end))
        check(len(values) == len(announced) and values == sorted(set(values)),
              "%s: one announcement per value, in order, none repeated: %r" % (what, announced))
        check(values[-1:] == [end], "%s: the last announcement is for the final value %d: %r"
              % (what, end, announced))


def notices_stay_few(frame, width, length):
    # --- However many changes, only a couple of notices stay in the tree ---------------------------
    # Before Qt 6.8 each announcement speaks through a hidden notification; a held key must not leave one
    # per step in the tree for a screen reader to walk.
    heard = Announcements()
    focus_width_at(heard, width, 20)
    for _ in range(150):
        keys("Right")
    end = width_keys_handled(heard, width, length)
    check(end == 170, "150 Right keys took the width slider from 20 to 170: %d" % end)
    notices = [child for child in frame if child is not None and child.getRole() == pyatspi.ROLE_NOTIFICATION]
    check(len(notices) <= 2, "150 changes leave at most two notices under the window: %d of its %d children"
          % (len(notices), frame.childCount))
    check([child.name for child in frame.parent] == ["Halvrin 1.0"],
          "the program still shows one window to AT-SPI: %r" % [child.name for child in frame.parent])


def check_character_extents(box_edit):
    # --- Character rectangles are where the characters are drawn, scrolled or not ----------------
    # The box's edit is 90 pixels wide and takes 64 characters: a full one scrolls to keep the caret in view.
    edit = box_edit.queryComponent()
    ex, ey, ew, eh = edit.getExtents(pyatspi.DESKTOP_COORDS)

    def inside(x, y):
        return ex <= x < ex + ew and ey <= y < ey + eh

    cases = [("a short text", "2 ounce = 70um", None),
             ("a full box, caret at the end", "1234567890" * 6 + "1234", None),
             ("a full box, caret back at the start", "1234567890" * 6 + "1234", 0)]
    for what, contents, caret in cases:
        box_edit.queryEditableText().setTextContents(contents)
        text = box_edit.queryText()
        if caret is not None:
            text.setCaretOffset(caret)
        pump(0.5)
        caret = text.caretOffset
        shown = 0
        for i in range(text.characterCount):
            x, y, w, h = text.getCharacterExtents(i, pyatspi.DESKTOP_COORDS)
            cx, cy = x + w // 2, y + h // 2
            if not inside(cx, cy):
                continue
            shown += 1
            check(inside(x, y) and inside(x + w - 1, y + h - 1),
                  "%s: character %d (%d,%d %dx%d) lies inside the edit %s" % (what, i, x, y, w, h,
                                                                            (ex, ey, ew, eh)))
            check(text.getOffsetAtPoint(cx, cy, pyatspi.DESKTOP_COORDS) == i,
                  "%s: the middle of character %d is character %d" % (what, i, i))
        check(shown >= 8, "%s: the characters in view have rectangles in view (%d)" % (what, shown))
        at_caret = min(caret, text.characterCount - 1)
        x, y, w, h = text.getCharacterExtents(at_caret, pyatspi.DESKTOP_COORDS)
        check(inside(x + w // 2, y + h // 2), "%s: the character at the caret (%d) is in view: x=%d, the edit %s"
              % (what, at_caret, x, (ex, ey, ew, eh)))




def main():
    Atspi.set_timeout(CALL_TIMEOUT_MS, 20000)
    pid = int(os.environ["HALVRIN_PID"])
    app = find_application(pid)
    if app is None:
        print("FAIL: the program never appeared on the accessibility bus")
        return 1

    parts = run("the tree", check_tree, app)
    if parts is None:
        # Still ask every text question of whatever text objects there are.
        run("text queries", probe_text_queries, list(walk(app)))
    else:
        frame, nodes, box, box_edit, result, width, length = parts
        run("text queries", probe_text_queries, nodes)
        run("read-only result", check_read_only, result)
        run("changes through the interfaces", change_through_interfaces, box, box_edit, result, width, length)
        run("many changes at once", hold_right, width, length)
        run("few notices after many changes", notices_stay_few, frame, width, length)
        run("character rectangles", check_character_extents, box_edit)

    # Still alive and answering after all of it.
    try:
        os.kill(pid, 0)
        alive = bool(app.name) and app.childCount > 0
    except (OSError, GLib.Error):
        alive = False
    check(alive, "the program still runs and answers")

    print("%d passed, %d failed" % (checks - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
