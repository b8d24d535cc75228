#include "ui/WriterHostLoader.h"

#include <string>
#include <system_error>

#include "loader/ModuleLoader.h"
#include "word/ObjectRegistry.h"
#include "word/hosts/writer/WriterModule.h"

namespace {

std::string WhyNotLoaded(const std::filesystem::path& module, const std::string& why) {
  std::error_code error;
  // The Debian packages put the module in a package of its own, which brings the office.
  if (!std::filesystem::is_regular_file(module, error))
    return "Le module LibreOffice Writer de Word Jargonix est introuvable (" + module.string() +
           ") : installez le paquet Debian word-jargonix-writer.";
  // Most often the office's own libraries, which come with LibreOffice.
  return "Le module LibreOffice Writer de Word Jargonix n'a pas pu être chargé (" + why +
         ") : installez le paquet Debian libreoffice-writer.";
}

}  // namespace

void RegisterWriterHostFromModule(HostRegistry& registry, const std::filesystem::path& moduleFolder,
                                  OfficeStartWatch* watch) {
  const std::filesystem::path module = moduleFolder / kWriterModule;
  std::string why;
  if (const auto registerHost =
          LoadModuleFunction<RegisterWriterHostFunction>(module, kRegisterWriterHostFunction, why)) {
    registerHost(&registry, watch);
    return;
  }
  registry.Register("writer", [reason = WhyNotLoaded(module, why)] { return CallResult::Failure(reason); });
}
