#pragma once
// The keyboard host's own connection to the X server, apart from Qt's. An X
// error on it (a window that went away between two calls) is counted, not
// fatal: Xlib's default would end the program.

#include <X11/Xlib.h>

#include <memory>
#include <string>

class X11Connection {
 public:
  // Nothing, with why (French), when no X server answers.
  static std::shared_ptr<X11Connection> Open(std::string& why);
  ~X11Connection();
  X11Connection(const X11Connection&) = delete;
  X11Connection& operator=(const X11Connection&) = delete;

  Display* display() const { return display_; }
  Window root() const { return root_; }
  int xkbEventType() const { return xkbEventType_; }
  // Waits until the server has handled every request sent; the number of X
  // errors they raised since the last call.
  int Sync();

 private:
  explicit X11Connection(Display* display);

  Display* display_;
  Window root_;
  int xkbEventType_ = -1;
};
