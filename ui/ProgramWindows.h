#pragma once
// The program's windows wired together, once, for the window module's entry
// point, the screenshot tool and the tests alike: the main window typing
// through the given host the sentences of the lists that the expressions
// window holds, and its signals connected to Forms, the owner of the other
// windows (the windows know none of each other).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "ui/Forms.h"
#include "ui/KeyboardHostLoader.h"
#include "ui/OfficeStartWindow.h"
#include "ui/frmMain.h"
#include "word/MsWord.h"

class HostRegistry;
class ObjectRegistry;

class ProgramWindows {
 public:
  // The lists live in `expressionsFile`; the key click is `keyClickFile`.
  ProgramWindows(ObjectRegistry& host, std::filesystem::path expressionsFile, std::string keyClickFile);

  // The program's document hosts in `registry`, offered by the main window's
  // menu, `chosen` in use: the built-in one, Writer and the keyboard, whose
  // modules (in `moduleFolder`) are loaded at their first start. The
  // keyboard types into `keyboardWindow`, or 0: the one the user clicks.
  // False when `chosen` is none of them.
  bool OfferHosts(HostRegistry& registry, const std::filesystem::path& moduleFolder, std::uint64_t keyboardWindow,
                  const std::string& chosen);
  // The main window, loaded, comes on screen: the office's start window,
  // kept up until then, may go.
  void Show();

  frmMain& main() { return main_; }
  Forms& forms() { return forms_; }
  MsWord& word() { return word_; }

 private:
  // Seen only while an office starts; kept on screen from the office's
  // start until the main window shows, when that start comes first.
  std::optional<OfficeStartWindow> officeStart_;
  std::optional<KeyboardNoticeWatch> keyboardNotice_;
  bool shown_ = false;
  Forms forms_;
  // The host's objects go before the watches they were given, and the main
  // window before the host.
  MsWord word_;
  frmMain main_;
};
