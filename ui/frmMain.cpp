#include "ui/frmMain.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSessionManager>
#include <QUrl>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <utility>

#include "generator/Cp1252QString.h"
#include "generator/NumberText.h"
#include "generator/RandomSource.h"
#include "prompts/Prompts.h"
#include "res/Artwork.h"
#include "sound/Sound.h"
#include "ui/ClickableLabel.h"
#include "ui/FitText.h"
#include "ui/HostMenu.h"
#include "ui/LinkOpener.h"
#include "ui/ReadableColour.h"
#include "ui/Twips.h"
#include "ui/WindowLook.h"
#include "word/MsWord.h"
#include "word/ObjectRegistry.h"

namespace {

const QString kCaption = QStringLiteral("Word Jargonix");

// Qt passes the session manager's last word (die) as a Quit event to the
// application, then closes the windows; this program never quits otherwise
// while its main window is open. A filter of its own on the application, so
// that the main window's filter sees only its own controls' events.
class SessionEndWatch final : public QObject {
 public:
  SessionEndWatch(QObject* parent, std::function<void()> ended) : QObject(parent), ended_(std::move(ended)) {
    setObjectName(QStringLiteral("SessionEndWatch"));
    qApp->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == qApp && event->type() == QEvent::Quit) ended_();
    return false;
  }

 private:
  std::function<void()> ended_;
};
const QString kStartText = QStringLiteral(
    "Cliquez  sur le bouton \"Play\" pour créer un document pipeau et regardez MS Word (Tm) travailler pour vous :o))");
const QString kStoppedText = QStringLiteral("Pressez le bouton Pipoter pour créer un nouveau document pipeau.");
const QColor kBlack(0, 0, 0);

// The speed slider runs from 1000 ms at its left end to 10 ms at its right
// end. Qt's scroll bar only grows to the right (an inverted appearance flips
// the drawing, but not the arrows, a click in the track, Home/End, the wheel
// or its context menu), so its position grows to the right too and the
// interval is read off it backwards: every way of moving it to the right
// makes the typing faster.
constexpr int kSlowest = 1000;
constexpr int kFastest = 10;
int IntervalAt(int position) { return kSlowest + kFastest - position; }
int PositionOf(int interval) { return kSlowest + kFastest - interval; }

// The sentence box's text starts this far from its left and top borders.
constexpr int kLabel5Indent = 3;

// A reason, whether the host gave it as a whole sentence or as words that
// complete ours, ends the sentence once.
QString WithFullStop(const QString& reason) {
  if (reason.endsWith(u'.') || reason.endsWith(u'…') || reason.endsWith(u'!') || reason.endsWith(u'?')) return reason;
  return reason + u'.';
}

}  // namespace

frmMain::WaveClick::WaveClick(std::string file, std::function<void()> silent)
    : file_(std::move(file)), silent_(std::move(silent)) {}
void frmMain::WaveClick::Play() {
  // A player that cannot play stays silent from then on: it is said once.
  if (Sound::GetOr(player_).PlayWave(file_) == 0 && silent_) std::exchange(silent_, nullptr)();
}
void frmMain::WaveClick::Rest() { Sound::GetOr(player_).Rest(); }

frmMain::frmMain(MsWord& word, SentenceSource& sentences, std::string keyClickFile)
    : word_(word),
      random_(Random::Get()),
      target_(word),
      click_(std::move(keyClickFile), [this] { NoSoundDevice(); }),
      typing_(sentences, target_, click_, random_) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(kCaption);
  UseFixedFrame(this, Qt::Window, /*minimize=*/true);
  UseClassicFont(this);

  // Each title and entry opens with Alt and its underlined letter.
  QMenu* mnuPrefs = menuBar()->addMenu(QStringLiteral("&Préférences"));
  mnuPrefs->setObjectName(QStringLiteral("mnuPrefs"));
  mnuPrefs->addAction(QStringLiteral("&Expressions"), this, &frmMain::mnuPrefsExpr_Click);
  mnuPrefsHost = mnuPrefs->addMenu(QStringLiteral("&Traitement de texte"));
  mnuPrefsHost->setObjectName(QStringLiteral("mnuPrefsHost"));
  mnuPrefsHost->setToolTipsVisible(true);  // why a host is greyed
  hostChoices_ = new QActionGroup(this);
  connect(mnuPrefsHost, &QMenu::aboutToShow, this, &frmMain::RefreshHostMenu);
  QMenu* mnuHelp = menuBar()->addMenu(QStringLiteral("&?"));
  mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
  mnuHelp->addAction(QStringLiteral("&A propos"), this, &frmMain::mnuHelpAbout_Click);

  // The client area has the size of the layout; the menu bar and the frame
  // come on top of it.
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  client->setFixedSize(TwipsSize(5175, 2655));
  client->setMouseTracking(true);
  client->installEventFilter(this);
  setCentralWidget(client);

  Image1 = PlaceControl<QLabel>(client, "Image1", TwipsRect(0, 120, 1845, 1230));
  Image1->setAccessibleName(QStringLiteral("Un lézard dans une chaise longue sous un parasol"));

  // The speed, Turbo and Variations.
  auto* Frame1 =
      PlaceControl<QGroupBox>(client, "Frame1", TwipsRect(1920, 0, 3135, 855), QStringLiteral("Vitesse de pipotage"));

  // 1000 ms at the left end, 10 ms at the right: right is faster.
  HScroll1 = PlaceControl<QScrollBar>(Frame1, "HScroll1", TwipsRect(120, 240, 2175, 255), Qt::Horizontal);
  HScroll1->setRange(PositionOf(kSlowest), PositionOf(kFastest));
  HScroll1->setSingleStep(1);
  HScroll1->setPageStep(100);
  HScroll1->setValue(PositionOf(500));
  DescribeSpeed();
  HScroll1->setTracking(false);               // one change, when the thumb is released
  HScroll1->setFocusPolicy(Qt::StrongFocus);  // arrows, Page Up/Down, Home/End
  HScroll1->setAccessibleName(QStringLiteral("Vitesse de pipotage"));
  // A scroll bar takes its left and right keys backwards (so that its wheel
  // goes down to the right); the keys are turned round below.
  HScroll1->installEventFilter(this);

  chkTurbo = PlaceControl<QPushButton>(Frame1, "chkTurbo", TwipsRect(2400, 240, 615, 255), QStringLiteral("Turbo"));
  chkTurbo->setCheckable(true);
  chkTurbo->setAccessibleDescription(QStringLiteral("Tape chaque phrase d'un coup"));

  chkVariation = PlaceControl<QCheckBox>(Frame1, "chkVariation", TwipsRect(120, 550, 2175, 255),
                                         QStringLiteral("Variations aléatoires"));
  chkVariation->setAccessibleDescription(QStringLiteral("Fait varier au hasard le rythme de la frappe"));

  auto glyphButton = [client](const char* name, int x) {
    auto* button = PlaceControl<QPushButton>(client, name, TwipsRect(x, 960, 735, 375));
    button->setIconSize(QSize(16, 16));
    return button;
  };
  cmdGo = glyphButton("cmdGo", 1920);
  cmdGo->setToolTip(QStringLiteral("Pipoter"));
  // The buttons show only a picture: a screen reader hears their name and
  // what they do.
  cmdGo->setAccessibleName(QStringLiteral("Play"));
  cmdGo->setAccessibleDescription(QStringLiteral("Crée un nouveau document et commence à y taper du pipeau"));
  chkPause = glyphButton("chkPause", 2760);
  chkPause->setCheckable(true);
  chkPause->setEnabled(false);
  chkPause->setToolTip(QStringLiteral("Pause"));
  chkPause->setAccessibleName(QStringLiteral("Pause"));
  chkPause->setAccessibleDescription(
      QStringLiteral("Suspend la frappe ; pressé à nouveau, la reprend où elle en était"));
  cmdStop = glyphButton("cmdStop", 3600);
  cmdStop->setEnabled(false);
  cmdStop->setToolTip(QStringLiteral("Stop"));
  cmdStop->setAccessibleName(QStringLiteral("Stop"));
  cmdStop->setAccessibleDescription(QStringLiteral("Arrête la frappe ; le document reste ouvert"));

  for (int index = 0; index < 2; ++index) {
    auto* speaker =
        PlaceControl<ClickableLabel>(client, QStringLiteral("Image2_%1").arg(index), TwipsRect(4560, 960, 435, 435));
    speaker->setFocusPolicy(Qt::StrongFocus);  // Space or Enter: a click
    speaker->setAccessibleName(QStringLiteral("Bruit des touches"));
    speaker->setAccessibleDescription(index == 0 ? QStringLiteral("Activé : appuyez pour le couper")
                                                 : QStringLiteral("Coupé : appuyez pour le rétablir"));
    connect(speaker, &ClickableLabel::clicked, this, [this, index] { Image2_Click(index); });
    Image2[static_cast<std::size_t>(index)] = speaker;
  }

  shown_ = kStartText;
  Label5 = PlaceControl<QLabel>(client, "Label5", TwipsRect(120, 1440, 4935, 735), kStartText);
  Label5->setFrameShape(QFrame::Box);
  Label5->setWordWrap(true);
  Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label5->setIndent(kLabel5Indent);
  // Its name is its text, told to a screen reader at each change: once a
  // sentence (and once a message), never at each character typed.
  Label5->setAccessibleDescription(QStringLiteral("Phrase en cours"));

  Label4 = PlaceControl<QLabel>(client, "Label4", TwipsRect(120, 2280, 2175, 255));
  Label4->setAccessibleDescription(QStringLiteral("Nombre de phrases tapées"));

  Label1 = PlaceControl<ClickableLabel>(client, "Label1", TwipsRect(2400, 2280, 2655, 255));
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label1->setFont(LinkFont(font()));
  Label1->setCursor(Qt::PointingHandCursor);
  Label1->setMouseTracking(true);
  Label1->setFocusPolicy(Qt::StrongFocus);  // Space or Enter opens it
  Label1->setAccessibleDescription(QStringLiteral("Ouvre le site de l'auteur dans le navigateur"));
  SetLinkColour(std::nullopt);

  // Tab follows the window from top to bottom and left to right, through
  // every control that does something; the loudspeaker hidden is skipped.
  QWidget* previous = HScroll1;
  for (QWidget* next : std::initializer_list<QWidget*>{chkTurbo, chkVariation, cmdGo, chkPause, cmdStop, Image2[0],
                                                       Image2[1], Label1}) {
    setTabOrder(previous, next);
    previous = next;
  }

  Timer1.setInterval(1000);

  connect(cmdGo, &QPushButton::clicked, this, &frmMain::cmdGo_Click);
  connect(chkPause, &QPushButton::toggled, this, &frmMain::chkPause_Click);
  connect(cmdStop, &QPushButton::clicked, this, &frmMain::cmdStop_Click);
  connect(HScroll1, &QScrollBar::valueChanged, this, &frmMain::HScroll1_Change);
  connect(Label1, &ClickableLabel::clicked, this, &frmMain::Label1_Click);
  connect(Label1, &ClickableLabel::mouseMoved, this, &frmMain::Label1_MouseMove);
  connect(&Timer1, &ExactTimer::timeout, this, &frmMain::Timer1_Timer);
  // Logout or shutdown: the questions, with the session manager's leave;
  // "Annuler" cancels the logout.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
    if (!SessionEnding([&manager] { return manager.allowsInteraction(); })) manager.cancel();
    manager.release();
  });
  new SessionEndWatch(this, [this] {
    if (!closing_) SessionEnded();
  });

  DrawPictures();
  adjustSize();
  setFixedSize(sizeHint());
  built_ = true;
}

void frmMain::DrawPictures() {
  // At the screen's pixel ratio; the glyphs and the loudspeaker in black,
  // but in a colour scheme where black would not show on their ground.
  const qreal ratio = devicePixelRatioF();
  const QColor glyphInk = ReadableOn(Qt::black, palette().color(QPalette::Button));
  const QColor speakerInk = ReadableOn(Qt::black, palette().color(QPalette::Window));
  Image1->setPixmap(artwork::Lizard(ratio));
  cmdGo->setIcon(artwork::PlayGlyph(ratio, glyphInk));
  chkPause->setIcon(artwork::PauseGlyph(ratio, glyphInk));
  cmdStop->setIcon(artwork::StopGlyph(ratio, glyphInk));
  Image2[0]->setPixmap(artwork::Speaker(ratio, speakerInk));
  Image2[1]->setPixmap(artwork::SpeakerCrossed(ratio, speakerInk));
}

void frmMain::SetHostChoices(HostRegistry& hosts) {
  hosts_ = &hosts;
  RefreshHostMenu();
}

void frmMain::RefreshHostMenu() {
  for (QAction* old : hostChoices_->actions()) delete old;
  if (!hosts_) return;
  const std::string& next = nextHost_.empty() ? hosts_->chosen() : nextHost_;
  for (const HostMenuItem& item : HostMenuItems(*hosts_)) {
    QAction* choice = mnuPrefsHost->addAction(item.menuText);
    choice->setObjectName(QStringLiteral("mnuPrefsHost_") + QString::fromStdString(item.host));
    choice->setCheckable(true);
    choice->setChecked(item.host == next);
    choice->setEnabled(item.whyNot.isEmpty());
    choice->setToolTip(item.whyNot.isEmpty() ? item.text : item.whyNot);
    choice->setStatusTip(item.whyNot);
    hostChoices_->addAction(choice);
    connect(choice, &QAction::triggered, this, [this, host = item.host] { mnuPrefsHost_Click(host); });
  }
}

void frmMain::mnuPrefsHost_Click(const std::string& host) {
  if (!hosts_) return;
  nextHost_ = host == hosts_->chosen() ? std::string() : host;
  for (QAction* choice : hostChoices_->actions())
    choice->setChecked(choice->objectName() == QStringLiteral("mnuPrefsHost_") + QString::fromStdString(host));
  ShowWhole(shown_);
}

void frmMain::TakeNextHost() {
  word_.QuitWord();
  hosts_->Choose(nextHost_);
  nextHost_.clear();
}

bool frmMain::Form_Load() {
  random_.SeedFromClock();
  Label1->setText(QString::fromLatin1(kAuthorAddress));
  if (!word_.StartWord()) {
    // The user gave the start up: they know, nothing to tell.
    if (word_.startCancelled()) return false;
    // The host's reason, when it has one, under the message and on stderr.
    QString text = QStringLiteral("MS Word n'a pas répondu aux sollicitations du jargonix");
    if (const std::string& why = word_.startFailure(); !why.empty()) {
      std::fprintf(stderr, "word-jargonix: %s\n", why.c_str());
      text += QStringLiteral("\n\n") + QString::fromStdString(why);
    }
    Prompt::Get().Critical(nullptr, kCaption, text);
    return false;
  }
  emit started();
  typing_.SetInterval(IntervalAt(HScroll1->value()));
  typing_.SetKeyClick(true);
  Image2_Click(1);
  raise();
  activateWindow();
  return true;
}

void frmMain::cmdGo_Click() {
  cmdGo->setEnabled(false);
  chkPause->setEnabled(true);
  cmdStop->setEnabled(true);
  if (!nextHost_.empty()) TakeNextHost();
  // The application went with the last document (an office that ended or
  // stopped answering): the new document comes in a fresh one. One that
  // went while nothing was typing (ended, or quit from its own menu) is seen
  // at the first call: a fresh one too, at once.
  if (!ApplicationReady()) return;
  word_.SetWordVisible(true);
  if (!word_.HasApplication()) {
    if (!ApplicationReady()) return;
    word_.SetWordVisible(true);
  }
  // The host may wait for the user while it makes the document (a window
  // to click, a countdown, the desktop's permission): Stop or Pause then
  // ends that wait, and nothing is typed.
  stopsAtGo_ = stopsClicked_;
  makingDocument_ = true;
  const std::string name = word_.NewDocument();
  makingDocument_ = false;
  if (stopsClicked_ != stopsAtGo_ || closing_) return;
  if (name.empty()) {
    if (word_.lost().what != Gone::Nothing) {
      DocumentLost();
    } else if (const std::string& why = word_.documentRefusal(); !why.empty()) {
      // Nothing to type into, and the host says why: back to the start.
      cmdStop_Click();
      ShowWhole(QString::fromStdString(why) + QStringLiteral("\n") + kStoppedText);
    }
    return;
  }

  // A Stop handled while pending events run wins: Go then ends here.
  const int stops = stopsClicked_;
  QApplication::processEvents();
  if (stopsClicked_ != stops || closing_) return;
  setWindowTitle(kCaption + QStringLiteral(" - ") + cp1252::ToQString(name));
  typing_.Start();
  Timer1.start();
  QApplication::processEvents();
  if (stopsClicked_ != stops || closing_) return;
  Timer1_Timer();
  // A host that types into whichever window has the keyboard (chosen with
  // --host or from the menu): that window stays in front.
  if (hosts_ && HostTypesIntoFocus(hosts_->chosen())) return;
  raise();
  activateWindow();
}

bool frmMain::ApplicationReady() {
  if (word_.HasApplication() || word_.StartWord()) return true;
  cmdStop_Click();
  // Given up by the user: back to the stopped window, nothing to tell.
  if (word_.startCancelled()) return false;
  const std::string& why = word_.startFailure();
  if (!why.empty()) std::fprintf(stderr, "word-jargonix: %s\n", why.c_str());
  ShowWhole(QStringLiteral("Aucun document n'a pu être créé : %1\n%2")
                .arg(WithFullStop(why.empty() ? QStringLiteral("le traitement de texte n'a pas répondu")
                                              : QString::fromStdString(why)),
                     kStoppedText));
  return false;
}

void frmMain::ShowWhole(const QString& text) {
  shown_ = text;
  // Until the next Go, the user sees where its text will go.
  const QString whole =
      nextHost_.empty()
          ? text
          : text + QStringLiteral("\nTraitement de texte au prochain Play : %1.").arg(HostMenuText(nextHost_));
  // The whole sentence (or message), in a smaller font when the long ones
  // need it.
  const QSize box = Label5->contentsRect().size() - QSize(kLabel5Indent, kLabel5Indent);
  Label5->setFont(FontThatFits(font(), whole, box));
  Label5->setText(whole);
}

void frmMain::DocumentLost() {
  // Said where the sentences show, and nothing more typed or counted: the
  // next Go starts a fresh document.
  const QString why = QString::fromStdString(word_.lost().reason);
  cmdStop_Click();
  ShowWhole(QStringLiteral("Le document a été perdu : %1\n%2").arg(WithFullStop(why), kStoppedText));
}

void frmMain::chkPause_Click() {
  // Nothing to pause before the document exists: the wait for it ends.
  if (makingDocument_ && chkPause->isChecked()) {
    cmdStop_Click();
    return;
  }
  if (!chkPause->isChecked()) {
    Timer1.start();
  } else {
    Timer1.stop();
    click_.Rest();
  }
}

void frmMain::cmdStop_Click() {
  ++stopsClicked_;
  cmdGo->setEnabled(true);
  chkPause->setEnabled(false);
  chkPause->setChecked(false);  // may switch the timer on: it is switched off below
  cmdStop->setEnabled(false);
  Timer1.stop();
  typing_.Stop();
  click_.Rest();
  ShowWhole(kStoppedText);
  waitingShown_ = false;
  setWindowTitle(kCaption);
}

void frmMain::HScroll1_Change() {
  typing_.SetInterval(IntervalAt(HScroll1->value()));
  DescribeSpeed();
}

void frmMain::DescribeSpeed() {
  // What the slider's position means, for whoever does not see where it is.
  const double perSecond = 1000.0 / IntervalAt(HScroll1->value());
  QString figure = QLocale(QLocale::French).toString(perSecond, 'f', perSecond < 10 ? 1 : 0);
  if (figure.endsWith(QStringLiteral(",0"))) figure.chop(2);
  HScroll1->setAccessibleDescription(QStringLiteral("%1 caractères par seconde").arg(figure));
}

void frmMain::Image2_Click(int Index) {
  ClickableLabel* speaker = Image2[0];
  ClickableLabel* crossed = Image2[1];
  const bool clickOn = Index != 0;
  // The keyboard's focus goes to the picture that takes the place of the one
  // it was on.
  const bool hadFocus = speaker->hasFocus() || crossed->hasFocus();
  speaker->setVisible(clickOn);
  speaker->setEnabled(clickOn);
  crossed->setVisible(!clickOn);
  crossed->setEnabled(!clickOn);
  if (hadFocus) (clickOn ? speaker : crossed)->setFocus(Qt::OtherFocusReason);
  typing_.SetKeyClick(clickOn);
  if (!clickOn) click_.Rest();
}

void frmMain::Label1_Click() { Link::Get().Open(QUrl(Label1->text())); }
void frmMain::Label1_MouseMove() { SetLinkColour(kLinkHoverBlue); }
// The link turns black, not back to its first colour, once the mouse has left
// it: the original window does so, and it is kept as it was meant.
void frmMain::Form_MouseMove() { SetLinkColour(kBlack); }

void frmMain::SetLinkColour(std::optional<QColor> colour) {
  linkColour_ = colour;
  SetTextColour(Label1, colour.value_or(palette().color(QPalette::ButtonText)));
}

void frmMain::NoSoundDevice() {
  const QString why = QStringLiteral("Pas de bruit de touche : aucun périphérique audio n'a pu être ouvert.");
  for (ClickableLabel* speaker : Image2) speaker->setToolTip(why);
}

void frmMain::changeEvent(QEvent* event) {
  // Another colour scheme: the pictures' ink and the link's colour follow.
  if (event->type() == QEvent::PaletteChange && built_) {
    DrawPictures();
    SetLinkColour(linkColour_);
  }
  QMainWindow::changeEvent(event);
}

void frmMain::mnuPrefsExpr_Click() { emit expressionsAsked(); }
void frmMain::mnuHelpAbout_Click() { emit aboutAsked(); }

void frmMain::Timer1_Timer() {
  Timer1.stop();
  const TypingRule::Step step = typing_.Tick({.turbo = chkTurbo->isChecked(), .variation = chkVariation->isChecked()});
  if (step.lost) {
    DocumentLost();
    return;
  }
  if (!step.waiting.empty()) {
    ShowWhole(QString::fromStdString(step.waiting));
    waitingShown_ = true;
  } else if (step.fetched || waitingShown_) {
    ShowWhole(cp1252::ToQString(typing_.Sentence()));
    waitingShown_ = false;
  }
  if (step.ended)
    Label4->setText(QString::fromStdString(SignedDecimal(typing_.Phrases())) + QStringLiteral(" phrases pipotées"));
  Timer1.start(static_cast<int>(step.interval));
}

bool frmMain::SessionEnding(const std::function<bool()>& mayAsk) {
  // Only the questions: the windows, the document host and the typing stay
  // as they are, for a logout that may yet be cancelled.
  bool listsUnsaved = false;
  emit listsUnsavedAsked(listsUnsaved);
  const bool documentsUnsaved = !word_.DocumentsSaved();
  if (!listsUnsaved && !documentsUnsaved) return true;
  // Without the session manager's leave nothing is asked, nor saved in the
  // user's stead.
  if (!mayAsk()) return true;
  bool cancelled = false;
  if (listsUnsaved) emit listsQuestionAsked(cancelled);
  if (cancelled) return false;
  return !documentsUnsaved || word_.SaveDocumentsAsking();
}

void frmMain::SessionEnded() {
  // The questions had their turn in SessionEnding, with the session
  // manager's leave; without it the changes are not saved in the user's
  // stead. Asking again now would hold up the end of the session.
  emit sessionEnded();
  // The documents too: their windows would otherwise ask again as they
  // close, and hold up the end of the session.
  Timer1.stop();
  word_.QuitWord(wdDoNotSaveChanges);
}

bool frmMain::Form_QueryUnload(UnloadReason reason) {
  if (closing_) return true;
  bool kept = false;
  emit unloading(reason, kept);
  if (kept) return false;
  closing_ = true;
  Timer1.stop();
  word_.QuitWord();
  return true;
}

void frmMain::closeEvent(QCloseEvent* event) {
  if (!Form_QueryUnload(UnloadReason::MainClosing)) {
    event->ignore();
    return;
  }
  event->accept();
  // The program ends with this window, unless a document the user chose to
  // keep is still open in the built-in host: it ends when that one closes.
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  // Only the bare window counts: moves over a control that does not track
  // the mouse reach the client too, and must leave the link's colour alone.
  if (watched == centralWidget() && event->type() == QEvent::MouseMove) {
    const auto* move = static_cast<QMouseEvent*>(event);
    if (!centralWidget()->childAt(move->position().toPoint())) Form_MouseMove();
  }
  // The slider's left and right keys move it the way they point.
  if (watched == HScroll1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
      const bool right = (key == Qt::Key_Right) != HScroll1->isRightToLeft();
      HScroll1->triggerAction(right ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}
