#include "ui/WriterHostLoader.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

#include "base/WriterModule.h"
#include "loader/ModuleLoader.h"
#include "word/ObjectRegistry.h"

namespace {

// The office itself, for a module that is there but cannot find the office's
// libraries, or a copy without the package (a build folder).
constexpr const char* kOfficeDebianPackage = "libreoffice-writer";

std::string InstallPackage(const char* package) {
  return std::string(" : installez le paquet Debian ") + package + ".";
}

std::string WhyNotLoaded(const std::filesystem::path& module, const std::string& why) {
  std::error_code error;
  // The Debian packages put the module in a package of its own, which brings the office.
  if (!std::filesystem::is_regular_file(module, error))
    return "Le module LibreOffice Writer de Word Jargonix est introuvable (" + module.string() + ")" +
           InstallPackage(kWriterDebianPackage);
  // Most often the office's own libraries, which come with LibreOffice.
  return "Le module LibreOffice Writer de Word Jargonix n'a pas pu être chargé (" + why + ")" +
         InstallPackage(kOfficeDebianPackage);
}

// The office's program folder as the Writer host finds it: JARGONIX_OFFICE_DIR
// points elsewhere (an office unpacked by hand, a test's stand-in).
std::string OfficeProgram() {
  const char* chosen = std::getenv("JARGONIX_OFFICE_DIR");
  return std::string(chosen && *chosen ? chosen : JARGONIX_OFFICE_PROGRAM_DIR) + "/soffice.bin";
}

}  // namespace

void RegisterWriterHostOnDemand(HostRegistry& registry, const std::filesystem::path& moduleFolder,
                                std::function<OfficeStartWatch*()> watch) {
  // The module, loaded at the first start and kept: the host it registers
  // lives in a registry of its own, which this one's "writer" forwards to.
  auto loaded = std::make_shared<HostRegistry>();
  registry.Register(
      "writer",
      [loaded, moduleFolder, watch = std::move(watch)] {
        if (!loaded->Choose("writer")) {
          const std::filesystem::path module = moduleFolder / kWriterModule;
          std::string why;
          const auto registerHost =
              LoadModuleFunction<RegisterWriterHostFunction>(module, kRegisterWriterHostFunction, why);
          // Not kept as a failure: a package installed meanwhile is found at
          // the next start.
          if (!registerHost) return CallResult::Failure(WhyNotLoaded(module, why));
          registerHost(loaded.get(), watch ? watch() : nullptr);
          loaded->Choose("writer");
        }
        return loaded->CreateObject(HostRegistry::kWordApplication);
      },
      [loaded, moduleFolder] { return loaded->names().empty() ? WhyWriterUnavailable(moduleFolder) : std::string(); });
}

std::string WhyWriterUnavailable(const std::filesystem::path& moduleFolder) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(moduleFolder / kWriterModule, error))
    return "LibreOffice Writer n'est pas installé pour Word Jargonix" + InstallPackage(kWriterDebianPackage);
  if (access(OfficeProgram().c_str(), X_OK) != 0)
    return "LibreOffice n'est pas installé" + InstallPackage(kOfficeDebianPackage);
  return {};
}
