#include "loader/ModuleLoader.h"

#include <dlfcn.h>

void* ModuleFunctionAddress(const std::filesystem::path& file, const char* function, std::string& why,
                            Binding binding) {
  // Local: two modules may hold copies of the same static code.
  const int when = binding == Binding::AtLoad ? RTLD_NOW : RTLD_LAZY;
  void* module = dlopen(file.c_str(), when | RTLD_LOCAL);
  void* address = module ? dlsym(module, function) : nullptr;
  if (!address) {
    const char* error = dlerror();
    why = error ? error : "impossible de charger " + file.string();
  }
  return address;
}
