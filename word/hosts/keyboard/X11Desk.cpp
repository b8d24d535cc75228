#include "word/hosts/keyboard/X11Desk.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <thread>

#include "word/hosts/keyboard/X11Connection.h"
#include "word/hosts/keyboard/X11Keys.h"

namespace {

// A window property as bytes, or nothing.
std::optional<std::string> Property(Display* display, Window window, const char* name, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(display, name, False);
  if (XGetWindowProperty(display, window, property, 0, 1 << 16, False, type, &actualType, &format, &count, &after,
                         &data) != Success ||
      !data) {
    return std::nullopt;
  }
  const std::size_t bytes = count * (format == 32 ? sizeof(long) : format / 8);
  std::string value(reinterpret_cast<const char*>(data), bytes);
  XFree(data);
  if (actualType == None) return std::nullopt;
  return value;
}

// The application's own window inside what was clicked (the window
// manager's frame around it): the one that carries WM_STATE.
Window ClientWindow(Display* display, Window top) {
  std::deque<Window> queue{top};
  while (!queue.empty()) {
    const Window window = queue.front();
    queue.pop_front();
    if (Property(display, window, "WM_STATE", AnyPropertyType)) return window;
    Window root = None, parent = None, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) continue;
    for (unsigned k = 0; k < count; ++k) queue.push_back(children[k]);
    if (children) XFree(children);
  }
  return top;
}

bool Supported(Display* display, Window root, const char* name) {
  const auto atoms = Property(display, root, "_NET_SUPPORTED", XA_ATOM);
  if (!atoms) return false;
  const Atom wanted = XInternAtom(display, name, False);
  const auto* list = reinterpret_cast<const long*>(atoms->data());
  for (std::size_t k = 0; k < atoms->size() / sizeof(long); ++k)
    if (static_cast<Atom>(list[k]) == wanted) return true;
  return false;
}

}  // namespace

bool X11Desk::Open(std::string& why) {
  if (!connection_) connection_ = X11Connection::Open(why);
  return connection_ != nullptr;
}

WindowId X11Desk::PickWindow(const std::function<bool()>& keepWaiting) {
  Display* display = connection_->display();
  const Window root = connection_->root();
  const Cursor cross = XCreateFontCursor(display, XC_crosshair);
  // The pointer and the keyboard are ours until the click (or Escape): the
  // click chooses, and reaches no window.
  int grabbed = GrabNotViewable;
  for (int attempt = 0; attempt < 50 && grabbed != GrabSuccess; ++attempt) {
    grabbed = XGrabPointer(display, root, False, ButtonPressMask | ButtonReleaseMask, GrabModeAsync, GrabModeAsync,
                           None, cross, CurrentTime);
    // Another program may hold it for a moment (a menu closing).
    if (grabbed != GrabSuccess && !keepWaiting()) break;
  }
  WindowId chosen = 0;
  if (grabbed == GrabSuccess) {
    XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    connection_->Sync();
    bool pressed = false, done = false;
    Window clicked = None;
    while (!done) {
      while (!done && XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ButtonPress && !pressed) {
          pressed = true;
          clicked = event.xbutton.subwindow;
        } else if (event.type == ButtonRelease && pressed) {
          done = true;  // the release too stays ours
        } else if (event.type == KeyPress && XLookupKeysym(&event.xkey, 0) == XK_Escape) {
          clicked = None;
          done = true;
        }
      }
      if (!done && !keepWaiting()) {
        clicked = None;
        done = true;
      }
    }
    XUngrabKeyboard(display, CurrentTime);
    XUngrabPointer(display, CurrentTime);
    if (clicked != None) chosen = ClientWindow(display, clicked);
  }
  XFreeCursor(display, cross);
  connection_->Sync();
  return chosen;
}

bool X11Desk::Exists(WindowId window) {
  XWindowAttributes attributes;
  const bool exists = XGetWindowAttributes(connection_->display(), window, &attributes);
  connection_->Sync();
  return exists;
}

bool X11Desk::IsOurs(WindowId window) {
  // Qt names the process and the machine of each window it makes.
  Display* display = connection_->display();
  const auto pid = Property(display, window, "_NET_WM_PID", XA_CARDINAL);
  connection_->Sync();
  if (!pid || pid->size() < sizeof(long)) return false;
  if (*reinterpret_cast<const long*>(pid->data()) != static_cast<long>(getpid())) return false;
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  const auto machine = Property(display, window, "WM_CLIENT_MACHINE", AnyPropertyType);
  return !machine || machine->c_str() == std::string(host);
}

std::string X11Desk::Title(WindowId window) {
  Display* display = connection_->display();
  auto title = Property(display, window, "_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False));
  if (!title || title->empty()) {
    XTextProperty text{};
    if (XGetWMName(display, window, &text) && text.value) {
      char** list = nullptr;
      int count = 0;
      if (Xutf8TextPropertyToTextList(display, &text, &list, &count) >= Success && count > 0 && list) {
        title = list[0];
        XFreeStringList(list);
      }
      XFree(text.value);
    }
  }
  connection_->Sync();
  if (!title || title->empty()) {
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", static_cast<unsigned long>(window));
    return id;
  }
  return *title;
}

void X11Desk::Activate(WindowId window) {
  Display* display = connection_->display();
  const Window root = connection_->root();
  if (Supported(display, root, "_NET_ACTIVE_WINDOW")) {
    // Asked of the window manager as a pager asks it: it also brings the
    // window to the desktop it is on.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  } else {
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
  }
  connection_->Sync();
}

std::unique_ptr<KeyboardBackend> X11Desk::KeysFor(WindowId window) {
  return std::make_unique<X11Keys>(connection_, static_cast<Window>(window));
}
