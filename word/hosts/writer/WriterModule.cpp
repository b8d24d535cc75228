// The Writer module's entry point: registers the host in the program's
// registry, with the window that shows the office's start.

#include "base/WriterModule.h"

#include "word/hosts/writer/WriterHost.h"

extern "C" __attribute__((visibility("default"))) void RegisterJargonixWriterHost(HostRegistry* registry,
                                                                                  OfficeStartWatch* watch) {
  RegisterWriterHost(*registry, watch);
}
