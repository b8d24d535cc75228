#include "app/FontConfigAhead.h"

#include <dlfcn.h>

FontConfigAhead::FontConfigAhead() {
  // The library the windows' module brings in anyway (through Qt), loaded
  // here by its name: the program itself does not link it. Loaded on this
  // thread: a load on the other would wait for the module's (the loader
  // takes one load at a time), and so would the configuration.
  void* library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!library) return;
  using FcInitFunction = int (*)();
  if (const auto init = reinterpret_cast<FcInitFunction>(dlsym(library, "FcInit"))) thread_ = std::thread(init);
  // Left loaded: the module's Qt uses the same copy.
}

FontConfigAhead::~FontConfigAhead() {
  if (thread_.joinable()) thread_.join();
}
