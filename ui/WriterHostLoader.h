#pragma once
// The Writer host, taken from its module (word/hosts/writer/WriterModule.h)
// when --host writer is asked. When the module cannot be loaded, "writer"
// still answers: each start fails with the reason, in French, which the main
// window shows like any other failed start (a box, stderr, an error status).

#include <filesystem>

class HostRegistry;
class OfficeStartWatch;

void RegisterWriterHostFromModule(HostRegistry& registry, const std::filesystem::path& moduleFolder,
                                  OfficeStartWatch* watch);
