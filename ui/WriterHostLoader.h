#pragma once
// The Writer host, taken from its module (base/WriterModule.h)
// at its first start, whether --host writer chose it or the main window's
// menu: the office's libraries are loaded only by whoever types into Writer.
// When the module cannot be loaded, each start fails with the reason, in
// French, which the main window shows like any other failed start.

#include <filesystem>
#include <functional>
#include <string>

class HostRegistry;
class OfficeStartWatch;

// The Debian package that brings the Writer host and the office with it.
inline constexpr const char* kWriterDebianPackage = "word-jargonix-writer";

// Registers "writer", with an availability check that loads nothing. `watch`
// gives the window that shows the office's start, made when first needed.
void RegisterWriterHostOnDemand(HostRegistry& registry, const std::filesystem::path& moduleFolder,
                                std::function<OfficeStartWatch*()> watch);

// Why Writer cannot work here, told from the files alone (the module, the
// office's program), or "" when it may.
std::string WhyWriterUnavailable(const std::filesystem::path& moduleFolder);
