#pragma once
// Loads one of the program's modules (the windows, the key click player, the
// Writer host) and finds the function it exports: what each costs at start
// (the GUI, audio and office libraries) is paid only when it is used.
// A module is never unloaded: what it made may live until the program ends.

#include <filesystem>
#include <string>

// When the functions the module and its libraries call are looked up.
enum class Binding {
  // All of them at load: a library of another version than the module was
  // built against is told then, with the rest of the load's reasons.
  AtLoad,
  // Each at its first call, as Qt loads its own plugins: for a module built
  // and installed with the program. Its libraries' functions then cost
  // nothing until called (the windows' module: about a millisecond of the
  // start, the X and OpenGL libraries' many functions Qt never calls here).
  AtFirstCall,
};

// The address of `function` in the module `file`, or nullptr with the
// system's reason (missing file, missing library, missing function) in `why`.
void* ModuleFunctionAddress(const std::filesystem::path& file, const char* function, std::string& why,
                            Binding binding = Binding::AtLoad);

template <class Function>
Function LoadModuleFunction(const std::filesystem::path& file, const char* function, std::string& why,
                            Binding binding = Binding::AtLoad) {
  return reinterpret_cast<Function>(ModuleFunctionAddress(file, function, why, binding));
}
