#pragma once
// The main window: Go, Pause and Stop for the typing, its speed, Turbo and
// random rhythm, the key click, the sentence being typed and the count. Its
// timer drives the typing loop. It reaches none of the other windows: it
// says what concerns them through its signals, which their owner connects.

#include <QColor>
#include <QMainWindow>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "sound/ModuleSoundPlayer.h"
#include "typing/KeyClick.h"
#include "typing/TypingRule.h"
#include "ui/ExactTimer.h"
#include "ui/MsWordTarget.h"
#include "ui/UnloadReason.h"

class ClickableLabel;
class HostRegistry;
class MsWord;
class QCheckBox;
class QActionGroup;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class RandomSource;
class SentenceSource;

class frmMain final : public QMainWindow {
  Q_OBJECT
 public:
  // The sentences come from `sentences`, the text goes to `word`; the key
  // click file is chosen once, by whoever starts the window.
  frmMain(MsWord& word, SentenceSource& sentences, std::string keyClickFile);

  // The document hosts the menu "Traitement de texte" offers: those of this
  // registry, which `word` reaches. Without it the menu offers none.
  void SetHostChoices(HostRegistry& hosts);

  // The start: false when the word processor did not answer, after the
  // message; the window must then not be shown.
  bool Form_Load();

  void cmdGo_Click();
  void chkPause_Click();
  void cmdStop_Click();
  void HScroll1_Change();
  void Image2_Click(int Index);
  void Label1_Click();
  void Label1_MouseMove();
  void Form_MouseMove();
  void mnuPrefsExpr_Click();
  void mnuHelpAbout_Click();
  // A host chosen in "Traitement de texte": it takes over at the next Go.
  void mnuPrefsHost_Click(const std::string& host);
  void Timer1_Timer();

  // The close sequence; false when the user kept the expressions window
  // (a close the desktop session forces always goes through).
  bool Form_QueryUnload(UnloadReason reason);
  // The desktop session is ending: asks about unsaved lists and documents
  // when mayAsk() (the session manager's leave) allows it; false to cancel
  // the logout. Nothing is closed or stopped here.
  bool SessionEnding(const std::function<bool()>& mayAsk);
  // The session manager ends the program: the lists are dropped and the
  // document host quit without questions, asked about and saved by now or
  // never, so that the close that follows asks nothing more.
  void SessionEnded();

  // A notice of the document host (what to click, what it waits for), shown
  // where the sentences show. Given again at each moment of a wait: only a
  // change is drawn.
  void ShowNotice(const QString& text) {
    if (text != shown_) ShowWhole(text);
  }
  // Whether the host may go on waiting for the user (the click that picks
  // the window, the countdown, the desktop's permission): false once Stop
  // or Pause was pressed meanwhile.
  bool KeepsWaiting() const { return makingDocument_ && stopsClicked_ == stopsAtGo_; }

  // Read by tests.
  std::int32_t phrases() const { return typing_.Phrases(); }
  std::string pending() const { return std::string(typing_.Pending()); }
  std::int32_t interval() const { return typing_.Interval(); }
  bool keyClick() const { return typing_.KeyClickOn(); }
  // The host chosen for the next Go, or "" when it is the one in use.
  const std::string& nextHost() const { return nextHost_; }
  const ParagraphSchedule& schedule() const { return typing_.Schedule(); }
  // Drives the typing loop: each tick waits its interval to the microsecond.
  ExactTimer Timer1;

 signals:
  // What concerns the other windows, each from the handler named beside it.
  // Form_Load, once the word processor answered: the start's share of the
  // others (the lists, the about window whose icon this one wears).
  void started();
  void expressionsAsked();  // mnuPrefsExpr_Click
  void aboutAsked();        // mnuHelpAbout_Click
  // Form_QueryUnload: the others go with this window; `kept` is set when
  // the user kept the expressions window (its unsaved lists), and this one
  // stays too.
  void unloading(UnloadReason reason, bool& kept);
  // SessionEnding: `unsaved` is set when the lists hold unsaved changes;
  // then, with the session manager's leave, the user is asked about them
  // and `cancelled` set when they cancel the logout.
  void listsUnsavedAsked(bool& unsaved);
  void listsQuestionAsked(bool& cancelled);
  // SessionEnded: the others go, unsaved lists and all, asking nothing.
  void sessionEnded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The pictures, for the screen's pixel ratio and the colour scheme.
  void DrawPictures();
  void SetLinkColour(std::optional<QColor> colour);
  // The loudspeaker says why there is no click.
  void NoSoundDevice();
  // An application to write to: the one held, or a fresh one; false after
  // saying why none came (nothing said when the user gave its start up).
  bool ApplicationReady();
  // The current sentence, or a message, in Label5, whole.
  void ShowWhole(const QString& text);
  // The slider's accessible description: the speed it sets.
  void DescribeSpeed();
  // The typing found its document gone: it stops and says why.
  void DocumentLost();
  // The menu's items as the registry has them now: what each host lacks here
  // may have changed since the menu was last shown.
  void RefreshHostMenu();
  // Go with another host chosen: the one in use is let go as at the end of
  // the program (its documents asked about), and the chosen one answers.
  void TakeNextHost();

  // The key click file, through the sound player. The player is the
  // window's: it ends with it, while Qt's audio still lives (ended after the
  // application, it crashed the program at every quit).
  // When no click can be played (no sound device, or no sound module),
  // `silent` is called, once.
  class WaveClick final : public KeyClick {
   public:
    WaveClick(std::string file, std::function<void()> silent);
    void Play() override;
    // No click for a while: the sound device may rest.
    void Rest();

   private:
    const std::string file_;
    ModuleSoundPlayer player_;
    std::function<void()> silent_;
  };

  MsWord& word_;
  RandomSource& random_;
  MsWordTarget target_;
  WaveClick click_;
  // nPhrases, szPending, nNextBreak, lInterval and bKeyClick live in the
  // rule; this window shows them and sets the last two.
  TypingRule typing_;
  int stopsClicked_ = 0;  // lets Go see a Stop handled inside it
  int stopsAtGo_ = 0;
  bool makingDocument_ = false;  // Go waits for the host's new document
  // The link's colour as last asked, kept readable in any colour scheme;
  // none: the scheme's button text.
  std::optional<QColor> linkColour_;
  bool closing_ = false;
  HostRegistry* hosts_ = nullptr;
  std::string nextHost_;
  QString shown_;              // Label5's sentence or message, without the note on the next host
  bool waitingShown_ = false;  // Label5 says what the typing waits for
  bool built_ = false;         // its controls are all made

  // The controls keep the original design's names; the numbered ones say
  // their role here.
  QLabel* Image1;        // the lizard in its deck chair
  QScrollBar* HScroll1;  // the typing speed
  QPushButton* chkTurbo;
  QCheckBox* chkVariation;
  QPushButton* cmdGo;
  QPushButton* chkPause;
  QPushButton* cmdStop;
  std::array<ClickableLabel*, 2> Image2{};  // the loudspeaker: key click on (0), off (1)
  QLabel* Label5;                           // the current sentence, or what the program has to say
  QLabel* Label4;                           // the count of sentences typed
  ClickableLabel* Label1;                   // the link to the author's site
  QMenu* mnuPrefsHost;
  QActionGroup* hostChoices_;
};
