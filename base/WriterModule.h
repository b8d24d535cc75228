#pragma once
// The Writer host lives in a module of its own, linked to the office's UNO
// libraries: the program loads it only when --host writer is asked, so that
// the built-in host's start pays for none of them. No office header here.

class HostRegistry;
class OfficeStartWatch;

// The module's file name, among the program's modules.
inline constexpr const char* kWriterModule = "libjargonix-writer.so";
// What it exports: RegisterWriterHost.
inline constexpr const char* kRegisterWriterHostFunction = "RegisterJargonixWriterHost";

extern "C" {
typedef void (*RegisterWriterHostFunction)(HostRegistry* registry, OfficeStartWatch* watch);
}
