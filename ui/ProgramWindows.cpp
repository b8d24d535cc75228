#include "ui/ProgramWindows.h"

#include "prompts/Prompts.h"
#include "ui/LoadProblemMessage.h"
#include "ui/ProgramWindowIcon.h"
#include "ui/WriterHostLoader.h"
#include "ui/frmAbout.h"
#include "ui/frmJargonix.h"
#include "word/ObjectRegistry.h"
#include "word/hosts/builtin/BuiltinHost.h"

namespace {

void ShowInFront(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace

ProgramWindows::ProgramWindows(ObjectRegistry& host, std::filesystem::path expressionsFile, std::string keyClickFile)
    : forms_(std::move(expressionsFile)), word_(host), main_(word_, forms_, std::move(keyClickFile)) {
  forms_.SetOwner(&main_);
  QObject::connect(&main_, &frmMain::started, &main_, [this] {
    // The main window wears the about window's icon, as in the original
    // design, which loads the about window with it.
    main_.setWindowIcon(forms_.About().windowIcon());
    // The lists at start: when they are not those of the file, the user
    // hears why, once, under the main window's caption.
    const QString problem = LoadProblemMessage(forms_.Jargonix().model().lastLoad(), forms_.ExpressionsFile());
    if (!problem.isEmpty()) Prompt::Get().Warning(nullptr, main_.windowTitle(), problem);
  });
  QObject::connect(&main_, &frmMain::expressionsAsked, &main_, [this] { ShowInFront(forms_.Jargonix()); });
  QObject::connect(&main_, &frmMain::aboutAsked, &main_, [this] { ShowInFront(forms_.About()); });
  QObject::connect(&main_, &frmMain::unloading, &main_, [this](UnloadReason reason, bool& kept) {
    forms_.UnloadEditPipeau();
    kept = !forms_.UnloadJargonix(reason);
    if (!kept) forms_.UnloadAbout();
  });
  QObject::connect(&main_, &frmMain::listsUnsavedAsked, &main_, [this](bool& unsaved) {
    unsaved = forms_.LoadedJargonix() && forms_.LoadedJargonix()->model().bModified();
  });
  QObject::connect(&main_, &frmMain::listsQuestionAsked, &main_, [this](bool& cancelled) {
    cancelled = forms_.LoadedJargonix() && !forms_.LoadedJargonix()->Form_QueryUnload(UnloadReason::User);
  });
  QObject::connect(&main_, &frmMain::sessionEnded, &main_, [this] {
    forms_.UnloadEditPipeau();
    forms_.DropJargonix();
  });
}

bool ProgramWindows::OfferHosts(HostRegistry& registry, const std::filesystem::path& moduleFolder,
                                [[maybe_unused]] std::uint64_t keyboardWindow, const std::string& chosen) {
  RegisterBuiltinHost(registry);
  // The office's libraries only at Writer's first start, chosen with --host
  // or from the menu.
  RegisterWriterHostOnDemand(registry, moduleFolder, [this] {
    if (!officeStart_) officeStart_.emplace().KeepShownAfterStart(!shown_);
    return &*officeStart_;
  });
#ifdef JARGONIX_WITH_KEYBOARD
  // Its module is loaded only at its first start: registering costs nothing.
  keyboardNotice_.emplace([this](const std::string& notice) { main_.ShowNotice(QString::fromStdString(notice)); },
                          [this] { return main_.KeepsWaiting(); });
  // What the desktop's permission leaves to remember goes beside the lists.
  RegisterKeyboardHostFromModule(registry, moduleFolder, &*keyboardNotice_, keyboardWindow,
                                 forms_.ExpressionsFile().parent_path());
#endif
  if (!registry.Choose(chosen)) return false;
  main_.SetHostChoices(registry);
  return true;
}

void ProgramWindows::Show() {
  WearProgramIconOncePainted(main_);
  main_.show();
  shown_ = true;
  if (officeStart_) officeStart_->KeepShownAfterStart(false);
}
