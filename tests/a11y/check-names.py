"""What a screen reader hears of the program, read from the AT-SPI tree: the
name (and description, where a picture carries the meaning) of every control
of the main and expressions windows, and the sentence's label told once a
sentence, not at each character. Run by run-under-atspi.sh."""

import os
import signal
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

program = sys.argv[1]
work = os.environ["TMPDIR"]
failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def nodes(root):
    """Every node under root, as (role, name, description, node)."""
    found = []

    def walk(node):
        if node is None:
            return
        try:
            found.append((node.getRoleName(), node.name, node.description, node))
            for child in node:
                walk(child)
        except Exception:  # a node gone while walked
            pass

    walk(root)
    return found


def wait_for(what, timeout=20.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        got = what()
        if got:
            return got
        time.sleep(0.1)
    return None


env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
ini = os.path.join(work, "pipeau.ini")
process = subprocess.Popen([program, "--expressions", ini, "--seed", "1"], env=env)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == process.pid and app.childCount:
                return app
        except Exception:
            pass
    return None


def frame(title):
    app = application()
    if not app:
        return None
    # A top-level window, whatever its role (a frame, a dialog, a bare widget).
    for node in app:
        if node is not None and node.name == title:
            return node
    return None


try:
    main = wait_for(lambda: frame("Word Jargonix"))
    expect(main is not None, "the main window is in the tree")
    if main is None:
        sys.exit(1)
    tree = nodes(main)

    # The controls: role, name, description ("" when the name says it all).
    controls = [
        ("scroll bar", "Vitesse de pipotage", "2 caractères par seconde"),
        ("check box", "Turbo", "Tape chaque phrase d'un coup"),
        ("check box", "Variations aléatoires", "Fait varier au hasard le rythme de la frappe"),
        ("push button", "Play", "Crée un nouveau document et commence à y taper du pipeau"),
        ("check box", "Pause", "Suspend la frappe ; pressé à nouveau, la reprend où elle en était"),
        ("push button", "Stop", "Arrête la frappe ; le document reste ouvert"),
        ("image", "Bruit des touches", "Activé : appuyez pour le couper"),
        ("label", "https://jargonix.example.org", "Ouvre le site de l'auteur dans le navigateur"),
        ("menu item", "Expressions", ""),
        ("menu item", "Traitement de texte", ""),
        ("menu item", "Fenêtre Jargonix", ""),
        ("menu item", "A propos", ""),
    ]
    for role, name, description in controls:
        matches = [d for r, n, d, _ in tree if r == role and n == name]
        expect(matches, "main window: %s %r is named" % (role, name))
        if matches and description:
            expect(description in matches, "main window: %s %r says %r (has %r)" % (role, name, description, matches))
    for role, name, _, node in tree:
        if node.getState().contains(pyatspi.STATE_FOCUSABLE):
            expect(name, "main window: the focusable %s has a name" % role)

    # Play: the sentence's label says each sentence once.
    label_changes = []

    def on_name(event):
        try:
            if event.source.getRoleName() == "label" and event.source.description == "Phrase en cours":
                label_changes.append(event.source.name)
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    play = [node for r, n, _, node in tree if r == "push button" and n == "Play"][0]
    play.queryAction().doAction(0)
    GLib.timeout_add(4000, lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_name, "object:property-change:accessible-name")
    sentence = [n for r, n, d, _ in nodes(main) if r == "label" and d == "Phrase en cours"]
    expect(sentence and not sentence[0].startswith("Cliquez"), "the label shows the sentence: %r" % sentence)
    # Four seconds at two characters a second: one sentence begun, eight
    # characters typed.
    expect(1 <= len(label_changes) <= 2, "the label's name changed once a sentence: %r" % label_changes)

    # The expressions window, from its menu entry.
    entry = [node for r, n, _, node in tree if r == "menu item" and n == "Expressions"][0]
    entry.queryAction().doAction(0)
    expressions = wait_for(lambda: frame("Expressions pipeau"))
    expect(expressions is not None, "the expressions window is in the tree")
    if expressions is not None:
        listed = nodes(expressions)
        lists = sorted(n for r, n, _, _ in listed if r == "list")
        expect(lists == sorted("Liste %d sur 9" % n for n in range(1, 10)), "the nine lists are named: %r" % lists)
        buttons = sorted(n for r, n, _, _ in listed if r == "push button")
        expect(buttons == sorted(["Ajouter", "Supprimer", "OK", "Annuler"]), "the four buttons: %r" % buttons)
finally:
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=20)
    except subprocess.TimeoutExpired:
        process.kill()

sys.exit(1 if failures else 0)
