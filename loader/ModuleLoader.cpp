#include "loader/ModuleLoader.h"

#include <dlfcn.h>

void* ModuleFunctionAddress(const std::filesystem::path& file, const char* function, std::string& why) {
  // Local: two modules may hold copies of the same static code.
  void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* address = module ? dlsym(module, function) : nullptr;
  if (!address) {
    const char* error = dlerror();
    why = error ? error : "cannot load " + file.string();
  }
  return address;
}
