#include "word/hosts/keyboard/X11Connection.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>
#include <map>

namespace {

// Xlib has one error handler for the whole process, Qt's connections
// included: ours counts the errors of our connections and hands the others
// to whoever handled them before.
std::map<Display*, int>& ErrorCounts() {
  static std::map<Display*, int> counts;
  return counts;
}
XErrorHandler previousHandler = nullptr;

int CountError(Display* display, XErrorEvent* error) {
  const auto ours = ErrorCounts().find(display);
  if (ours != ErrorCounts().end()) {
    ++ours->second;
    return 0;
  }
  return previousHandler ? previousHandler(display, error) : 0;
}

const char* const kInstead =
    " : Word Jargonix ne tape dans une autre fenêtre que sur un serveur X (XWayland compris). "
    "Dans une session Wayland seule, choisissez le document de Word Jargonix (--host builtin) ou LibreOffice "
    "Writer (--host writer).";

}  // namespace

std::shared_ptr<X11Connection> X11Connection::Open(std::string& why) {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) {
    why = std::string("Aucun serveur X n'est joignable (la variable DISPLAY est vide)") + kInstead;
    return nullptr;
  }
  Display* display = XOpenDisplay(name);
  if (!display) {
    why = std::string("Le serveur X « ") + name + " » ne répond pas" + kInstead;
    return nullptr;
  }
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
    XCloseDisplay(display);
    why = std::string("Le serveur X « ") + name + " » ne permet pas de simuler des touches (extension XTEST absente)" +
          kInstead;
    return nullptr;
  }
  int opcode = 0, xkbEvent = 0;
  major = XkbMajorVersion;
  minor = XkbMinorVersion;
  if (!XkbQueryExtension(display, &opcode, &xkbEvent, &error, &major, &minor)) {
    XCloseDisplay(display);
    why =
        std::string("Le serveur X « ") + name + " » ne décrit pas son clavier (extension XKEYBOARD absente)" + kInstead;
    return nullptr;
  }
  std::shared_ptr<X11Connection> connection(new X11Connection(display));
  connection->xkbEventType_ = xkbEvent;
  // Told when the layout or its keys change (setxkbmap, a key lent by us).
  XkbSelectEvents(display, XkbUseCoreKbd, XkbNewKeyboardNotifyMask | XkbMapNotifyMask,
                  XkbNewKeyboardNotifyMask | XkbMapNotifyMask);
  return connection;
}

X11Connection::X11Connection(Display* display) : display_(display), root_(DefaultRootWindow(display)) {
  if (ErrorCounts().empty()) previousHandler = XSetErrorHandler(CountError);
  ErrorCounts()[display_] = 0;
}

X11Connection::~X11Connection() {
  XSync(display_, False);
  ErrorCounts().erase(display_);
  if (ErrorCounts().empty()) {
    // Handed back only when nobody replaced ours meanwhile.
    const XErrorHandler current = XSetErrorHandler(previousHandler);
    if (current != CountError) XSetErrorHandler(current);
  }
  XCloseDisplay(display_);
}

int X11Connection::Sync() {
  XSync(display_, False);
  int& count = ErrorCounts()[display_];
  const int errors = count;
  count = 0;
  return errors;
}
