#pragma once
// Loads one of the program's modules (the windows, the key click player, the
// Writer host) and finds the function it exports: what each costs at start
// (the GUI, audio and office libraries) is paid only when it is used.
// A module is never unloaded: what it made may live until the program ends.

#include <filesystem>
#include <string>

// The address of `function` in the module `file`, or nullptr with the
// system's reason (missing file, missing library, missing function) in `why`.
void* ModuleFunctionAddress(const std::filesystem::path& file, const char* function, std::string& why);

template <class Function>
Function LoadModuleFunction(const std::filesystem::path& file, const char* function, std::string& why) {
  return reinterpret_cast<Function>(ModuleFunctionAddress(file, function, why));
}
