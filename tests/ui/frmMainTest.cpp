#include <gmock/gmock.h>

#include <QLineEdit>
#include <QListView>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "generator/Cp1252.h"
#include "generator/DefaultLists.h"
#include "generator/ExpressionsFile.h"
#include "generator/NumberText.h"
#include "generator/VectorStore.h"
#include "tests/ui/MainWindowFixture.h"
#include "ui/ExpressionDialog.h"
#include "ui/ReadableColour.h"
#include "ui/frmEditPipeau.h"
#include "word/ObjectRegistry.h"
#include "word/hosts/builtin/BuiltinHost.h"
#include "word/hosts/builtin/DocumentPage.h"
#include "word/hosts/builtin/DocumentWindow.h"

namespace {

using ::testing::ElementsAre;

std::vector<std::string> Inserts(RecordingHost& host) {
  std::vector<std::string> texts;
  for (const RecordedCall& call : host.calls())
    if (call.member == "InsertAfter") texts.push_back(call.args.at(0));
  return texts;
}

struct ButtonState {
  bool go, pause, pausePressed, stop, timer;
};

TEST_F(MainWindowTest, StartsStoppedWithTheClickOn) {
  ASSERT_TRUE(main->Form_Load());
  EXPECT_EQ(main->windowTitle(), "Word Jargonix");
  EXPECT_EQ(Text("Label5"), QString::fromUtf8("Cliquez  sur le bouton \"Play\" pour créer un document pipeau et "
                                              "regardez MS Word (Tm) travailler pour vous :o))"));
  EXPECT_EQ(Text("Label4"), "");
  EXPECT_EQ(Text("Label1"), QString::fromLatin1(kAuthorAddress));
  EXPECT_EQ(main->interval(), 500);
  EXPECT_TRUE(main->keyClick());
  EXPECT_TRUE(Control<QLabel>("Image2_0")->isVisibleTo(main));
  EXPECT_FALSE(Control<QLabel>("Image2_1")->isVisibleTo(main));
  EXPECT_TRUE(Button("cmdGo")->isEnabled());
  EXPECT_FALSE(Button("chkPause")->isEnabled());
  EXPECT_FALSE(Button("cmdStop")->isEnabled());
  EXPECT_FALSE(main->Timer1.isActive());
  EXPECT_NE(forms().LoadedJargonix(), nullptr);
  EXPECT_NE(forms().LoadedAbout(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(folder / "pipeau.ini"));
  EXPECT_EQ(random.seeds(), 2) << "the main window and the expressions window each seed";
}

TEST_F(MainWindowTest, WithoutTheWordProcessorItSaysSoAndGivesUp) {
  host.Fail("create Word.Application");
  std::filesystem::remove(folder / "pipeau.ini");
  EXPECT_FALSE(main->Form_Load());
  EXPECT_EQ(prompts.asked,
            QStringList{QString::fromUtf8("Word Jargonix|MS Word n'a pas répondu aux sollicitations du jargonix\n\n"
                                          "failed on purpose")})
      << "the host's reason under the message";
  EXPECT_FALSE(main->isVisible());
  EXPECT_FALSE(std::filesystem::exists(folder / "pipeau.ini")) << "the lists were never loaded";
}

TEST_F(MainWindowTest, GoOpensADocumentAndTypesTheFirstCharacter) {
  Typing();
  EXPECT_EQ(main->windowTitle(), "Word Jargonix - Document1");
  EXPECT_EQ(Text("Label5"), "Vu la crise induite, il faut voir tout. ");
  EXPECT_THAT(Inserts(host), ElementsAre("TextRef \"V\""));
  EXPECT_EQ(sound.played.size(), 1u);
  EXPECT_EQ(main->schedule().NextBreak(), 10);
  EXPECT_TRUE(main->Timer1.isActive());
}

TEST_F(MainWindowTest, AFortyCharacterSentenceTakesFortyTicks) {
  Typing();
  FinishSentence();
  const std::vector<std::string> inserts = Inserts(host);
  ASSERT_EQ(inserts.size(), 40u);
  for (std::size_t i = 0; i < 39; ++i) EXPECT_EQ(inserts[i].size(), std::string("TextRef \"x\"").size()) << i;
  EXPECT_EQ(inserts.back(), "TextRef \" \"");
  EXPECT_EQ(sound.played.size(), 39u);
  EXPECT_EQ(sound.played.front(), (folder / "keyclick.wav").string());
  // One sentence, counted once, when its final space went in.
  EXPECT_EQ(main->phrases(), 1);
  EXPECT_EQ(Text("Label4"), QString::fromUtf8(" 1 phrases pipotées"));
}

TEST_F(MainWindowTest, TurboHandsOverTheRestOfTheSentence) {
  Typing();
  for (int i = 0; i < 4; ++i) main->Timer1_Timer();  // "Vu la"
  Button("chkTurbo")->setChecked(true);
  main->Timer1_Timer();
  EXPECT_THAT(Inserts(host).back(), "TextRef \" crise induite, il faut voir tout. \"");
  EXPECT_EQ(sound.played.size(), 5u) << "no click for the rest";
  EXPECT_EQ(main->phrases(), 1);
  random.Push(0.9f);
  main->Timer1_Timer();  // a whole sentence per tick
  EXPECT_EQ(Inserts(host).back(), "TextRef \"Vu la crise induite, il faut voir tout. \"");
  EXPECT_EQ(main->phrases(), 2);
}

TEST_F(MainWindowTest, ParagraphBreakComesAfterTheSentenceThatReachesTheThreshold) {
  Typing();  // first break due at 10
  Button("chkTurbo")->setChecked(true);
  main->Timer1_Timer();
  for (int sentence = 2; sentence <= 9; ++sentence) {
    random.Push(0.9f);
    main->Timer1_Timer();
  }
  EXPECT_EQ(main->phrases(), 9);
  EXPECT_NE(Inserts(host).back(), "Text \"\r\n\"");
  // The tenth sentence, typed a character at a time, reaches the threshold:
  // the break comes right after its final space.
  Button("chkTurbo")->setChecked(false);
  random.Push({0.9f, 0.0f});
  for (int tick = 0; tick < 40; ++tick) main->Timer1_Timer();
  EXPECT_EQ(main->phrases(), 10);
  const std::vector<std::string> inserts = Inserts(host);
  EXPECT_THAT(std::vector(inserts.end() - 2, inserts.end()), ElementsAre("TextRef \" \"", "Text \"\r\n\""));
  EXPECT_EQ(main->schedule().NextBreak(), 18);
}

// In the character mode each sentence counts once, full stops inside it or
// not: the count shown is the number of sentences in the document, and a
// paragraph holds 8 to 12 of them, as in Turbo and in the print mode.
TEST_F(MainWindowTest, EachSentenceCountsOnceWhateverItsFullStops) {
  struct Case {
    const char* name;
    const char* list2;
  };
  for (const Case& c : {Case{"plain", "la crise"}, Case{"inner full stops", "la crise (cf. infra, p. 2)"}}) {
    SCOPED_TRACE(c.name);
    std::string lists = kFortyCharacterLists;
    lists.replace(lists.find("la crise"), 8, c.list2);
    WriteBytes(folder / "pipeau.ini", lists);
    forms().UnloadJargonix(Forms::UnloadReason::Session);
    ASSERT_TRUE(main->Form_Load());
    random.Push({0.0f, 0.9f});  // first break at 8; the first sentence's connective draw
    main->cmdGo_Click();
    const std::string document = host.activeDocument;
    for (int sentence = 1; sentence <= 9; ++sentence) {
      if (sentence > 1) random.Push(0.9f);
      if (sentence == 8) random.Push(0.0f);  // the next break, at 16
      FinishSentence();
      EXPECT_EQ(main->phrases(), sentence);
      EXPECT_EQ(Text("Label4"),
                QString::fromStdString(SignedDecimal(sentence)) + QString::fromUtf8(" phrases pipotées"));
    }
    // Nine sentences in the document, a break after the eighth only.
    const std::string& text = host.texts().at(document);
    const std::string sentence = "Vu " + std::string(c.list2) + " induite, il faut voir tout. ";
    std::string expected;
    for (int i = 1; i <= 9; ++i) expected += sentence + (i == 8 ? "\r\n" : "");
    EXPECT_EQ(text, expected);
    EXPECT_EQ(main->schedule().NextBreak(), 16);
    main->cmdStop_Click();
  }
}

// The longest sentences the default lists can make, with and without a
// connective, are shown whole in the sentence box.
// Whether a label shows its whole text in the font it has.
::testing::AssertionResult ShowsWhole(const QLabel* label) {
  const QRect box = label->contentsRect().adjusted(label->indent(), label->indent(), 0, 0);
  const QRect needed =
      QFontMetrics(label->font()).boundingRect(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label->text());
  if (needed.height() <= box.height()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << needed.height() << " px needed of " << box.height() << ": "
                                       << label->text().toStdString();
}

TEST_F(MainWindowTest, TheLongestSentencesShowWhole) {
  VectorStore::Lists longest;
  for (std::size_t list = 0; list < longest.size(); ++list) {
    const std::vector<std::string>& all = DefaultLists()[list];
    longest[list] = {
        *std::max_element(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); })};
  }
  WriteBytes(folder / "pipeau.ini", SerializeLists(VectorStore(longest)));
  auto* label = Control<QLabel>("Label5");
  ASSERT_TRUE(main->Form_Load());
  main->show();
  random.Push({0.5f, 0.9f});  // first break at 10; no connective for the first sentence
  main->cmdGo_Click();
  for (const bool connective : {false, true}) {
    EXPECT_GT(label->text().size(), 150) << label->text().toStdString();
    EXPECT_TRUE(ShowsWhole(label)) << connective;
    EXPECT_GE(label->font().pointSizeF(), 6.0);
    FinishSentence();
    random.Push(0.0f);  // the next one opens with a connective
    main->Timer1_Timer();
  }
  main->cmdStop_Click();
  EXPECT_EQ(label->font(), main->font()) << "the other texts in the window's font";
}

TEST_F(MainWindowTest, TheIntervalFollowsTheSliderAndTheVariation) {
  Typing();
  EXPECT_EQ(main->Timer1.interval(), 500);
  Control<QScrollBar>("HScroll1")->triggerAction(QAbstractSlider::SliderToMinimum);  // the left end
  EXPECT_EQ(main->interval(), 1000);
  Control<QCheckBox>("chkVariation")->setChecked(true);
  for (const auto& [r, expected] : {std::pair{0.0f, 1950}, {0.5f, 1000}, {0.99999994f, 50}}) {
    random.Push(r);
    main->Timer1_Timer();
    EXPECT_EQ(main->Timer1.interval(), expected) << r;
  }
  Control<QCheckBox>("chkVariation")->setChecked(false);
  Control<QScrollBar>("HScroll1")->triggerAction(QAbstractSlider::SliderToMaximum);  // the right end
  main->Timer1_Timer();
  EXPECT_EQ(main->Timer1.interval(), 10);
}

// Where the parts of a scroll bar are drawn.
QRect PartOf(QScrollBar* bar, QStyle::SubControl part) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  option.upsideDown = bar->invertedAppearance();
  option.subControls = QStyle::SC_All;
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// Right is faster, however the slider is moved: its arrows, a click in its
// track on either side of the thumb, the keys, the wheel. And the thumb goes
// the way the speed does.
TEST_F(MainWindowTest, TheSliderIsFasterToTheRightHoweverItIsMoved) {
  ASSERT_TRUE(main->Form_Load());
  main->show();
  auto* bar = Control<QScrollBar>("HScroll1");
  auto click = [bar](QPoint at) { QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at); };
  auto wheel = [bar](int delta) {  // ten notches, for a move that shows
    const QPointF at = PartOf(bar, QStyle::SC_ScrollBarSlider).center();
    for (int notch = 0; notch < 10; ++notch) {
      QWheelEvent event(at, bar->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(bar, &event);
    }
  };
  struct Case {
    const char* name;
    std::function<void()> move;
    int interval;  // -1: only the direction is checked
  };
  const Case cases[] = {
      {"left arrow", [&] { click(PartOf(bar, QStyle::SC_ScrollBarSubLine).center()); }, 501},
      {"right arrow", [&] { click(PartOf(bar, QStyle::SC_ScrollBarAddLine).center()); }, 499},
      {"track left of the thumb",
       [&] {
         const QRect thumb = PartOf(bar, QStyle::SC_ScrollBarSlider);
         click({thumb.left() - 8, thumb.center().y()});
       },
       600},
      {"track right of the thumb",
       [&] {
         const QRect thumb = PartOf(bar, QStyle::SC_ScrollBarSlider);
         click({thumb.right() + 8, thumb.center().y()});
       },
       400},
      {"Home", [&] { QTest::keyClick(bar, Qt::Key_Home); }, 1000},
      {"End", [&] { QTest::keyClick(bar, Qt::Key_End); }, 10},
      {"right key", [&] { QTest::keyClick(bar, Qt::Key_Right); }, 499},
      {"left key", [&] { QTest::keyClick(bar, Qt::Key_Left); }, 501},
      {"wheel up", [&] { wheel(120); }, -1},
      {"wheel down", [&] { wheel(-120); }, -1},
  };
  for (const Case& c : cases) {
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    for (int step = 0; step < 5; ++step) bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_EQ(main->interval(), 500) << "reset before " << c.name;
    const int thumbBefore = PartOf(bar, QStyle::SC_ScrollBarSlider).left();
    c.move();
    if (c.interval >= 0) {
      EXPECT_EQ(main->interval(), c.interval) << c.name;
    }
    EXPECT_NE(main->interval(), 500) << c.name << " moved nothing";
    // A step of 1 ms may not move the thumb by a pixel.
    const int thumbAfter = PartOf(bar, QStyle::SC_ScrollBarSlider).left();
    if (thumbAfter != thumbBefore) {
      EXPECT_EQ(thumbAfter > thumbBefore, main->interval() < 500) << c.name << ": the thumb went the other way";
    }
  }
}

TEST_F(MainWindowTest, ButtonsFollowGoPauseAndStop) {
  auto expect = [this](const char* situation, ButtonState state) {
    EXPECT_EQ(Button("cmdGo")->isEnabled(), state.go) << situation;
    EXPECT_EQ(Button("chkPause")->isEnabled(), state.pause) << situation;
    EXPECT_EQ(Button("chkPause")->isChecked(), state.pausePressed) << situation;
    EXPECT_EQ(Button("cmdStop")->isEnabled(), state.stop) << situation;
    EXPECT_EQ(main->Timer1.isActive(), state.timer) << situation;
  };
  Typing();
  expect("typing", {false, true, false, true, true});
  main->Timer1_Timer();
  const std::string pending = main->pending();
  Button("chkPause")->setChecked(true);
  expect("paused", {false, true, true, true, false});
  Button("chkPause")->setChecked(false);
  expect("resumed", {false, true, false, true, true});
  EXPECT_EQ(main->pending(), pending) << "nothing lost or repeated";
  Button("chkPause")->setChecked(true);
  main->cmdStop_Click();
  expect("stopped while paused", {true, false, false, false, false});
  EXPECT_EQ(Text("Label5"), QString::fromUtf8("Pressez le bouton Pipoter pour créer un nouveau document pipeau."));
  EXPECT_EQ(main->windowTitle(), "Word Jargonix");
  EXPECT_EQ(main->phrases(), 0);

  // Go again: a new document and a count from 0.
  random.Push({0.0f, 0.9f});
  main->cmdGo_Click();
  EXPECT_EQ(main->windowTitle(), "Word Jargonix - Document2");
  expect("second go", {false, true, false, true, true});

  // Go without a document: running buttons, no timer.
  main->cmdStop_Click();
  host.Fail("Range");
  main->cmdGo_Click();
  expect("go without a document", {false, true, false, true, false});
  main->cmdStop_Click();
  expect("stopped", {true, false, false, false, false});
}

// The document gone while typing: the typing stops and says why, nothing
// more is counted, and Go starts a fresh document (in a fresh application
// when the old one went).
class LostDocumentTest : public MainWindowTest, public ::testing::WithParamInterface<Gone> {};

TEST_P(LostDocumentTest, StopsSaysWhyAndGoStartsAFreshDocument) {
  Typing();
  FinishSentence();
  random.Push(0.9f);  // the second sentence's connective draw
  for (int i = 0; i < 5; ++i) main->Timer1_Timer();
  const QString count = Text("Label4");
  const std::string typed = host.texts().at("Document1");
  host.Lose(GetParam(), "sa fenêtre a été fermée");
  main->Timer1_Timer();

  EXPECT_EQ(Text("Label5"), QString::fromUtf8("Le document a été perdu : sa fenêtre a été fermée.\n"
                                              "Pressez le bouton Pipoter pour créer un nouveau document pipeau."));
  EXPECT_TRUE(Button("cmdGo")->isEnabled());
  EXPECT_FALSE(Button("chkPause")->isEnabled());
  EXPECT_FALSE(Button("cmdStop")->isEnabled());
  EXPECT_FALSE(main->Timer1.isActive());
  EXPECT_EQ(main->windowTitle(), "Word Jargonix");
  EXPECT_EQ(Text("Label4"), count) << "nothing counted over text that went nowhere";
  EXPECT_EQ(host.texts().at("Document1"), typed);

  const std::size_t before = host.calls().size();
  random.Push({0.5f, 0.9f});
  main->cmdGo_Click();
  EXPECT_EQ(main->windowTitle(), "Word Jargonix - Document2");
  EXPECT_TRUE(main->Timer1.isActive());
  EXPECT_EQ(host.texts().at("Document2"), "V");
  const bool freshApplication = host.JournalSince(before).front() == "registry.create Word.Application()";
  EXPECT_EQ(freshApplication, GetParam() == Gone::Application);
}

INSTANTIATE_TEST_SUITE_P(Gone, LostDocumentTest, ::testing::Values(Gone::Document, Gone::Application),
                         [](const auto& tested) {
                           return tested.param == Gone::Document ? "Document" : "Application";
                         });

// The main window over the built-in document window.
class BuiltinWindowTest : public MainWindowTest {
 protected:
  HostRegistry registry;

  static DocumentWindow* Window() {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* window = qobject_cast<DocumentWindow*>(widget)) return window;
    return nullptr;
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    delete Window();
  }
  // The main window over the built-in host, a few characters typed.
  void TypingIntoTheBuiltinWindow() {
    RegisterBuiltinHost(registry);
    ASSERT_TRUE(registry.Choose("builtin"));
    Over(registry);
    Typing();
    for (int i = 0; i < 5; ++i) main->Timer1_Timer();
    ASSERT_NE(Window(), nullptr);
  }
};

TEST_F(BuiltinWindowTest, StopsSaysWhyAndGoTypesIntoANewDocument) {
  ASSERT_NO_FATAL_FAILURE(TypingIntoTheBuiltinWindow());
  prompts.answers = {Prompts::Answer::No};  // do not save the text typed so far
  Window()->close();
  main->Timer1_Timer();
  EXPECT_TRUE(Text("Label5").startsWith(QString::fromUtf8("Le document a été perdu : sa fenêtre a été fermée.")));
  EXPECT_TRUE(Button("cmdGo")->isEnabled());
  EXPECT_FALSE(main->Timer1.isActive());

  random.Push({0.5f, 0.9f});
  main->cmdGo_Click();
  EXPECT_EQ(main->windowTitle(), "Word Jargonix - Document2");
  ASSERT_NE(Window()->FindDocument("Document2"), nullptr);
  EXPECT_EQ(Window()->FindDocument("Document2")->toPlainText(), "V");
  EXPECT_TRUE(Window()->isVisible());
}

// At logout the document's unsaved text is asked about with the lists, with
// the session manager's leave only, and nothing is closed; at the session's
// end the document window goes without asking again.
TEST_F(BuiltinWindowTest, LogoutAsksAboutTheDocumentOnceWithLeave) {
  ASSERT_NO_FATAL_FAILURE(TypingIntoTheBuiltinWindow());
  const QString question = QString::fromUtf8("Enregistrer les modifications du document « Document1 » ?");
  for (const LogoutCase& c : kLogoutCases) {
    prompts.asked.clear();
    prompts.answers = {c.answers.begin(), c.answers.end()};
    EXPECT_EQ(main->SessionEnding([&] { return c.leave; }), c.goesOn) << c.name;
    ASSERT_EQ(prompts.asked.size(), c.asked) << c.name;
    if (c.asked) {
      EXPECT_TRUE(prompts.asked.front().contains(question)) << prompts.asked.front().toStdString();
    }
    ASSERT_NE(Window()->FindDocument("Document1"), nullptr) << c.name << ": nothing is closed";
    EXPECT_TRUE(main->Timer1.isActive()) << c.name << ": the typing goes on";
  }

  // The session manager's last word: the document goes, nothing is asked.
  prompts.asked.clear();
  EndTheSession();
  EXPECT_TRUE(main->Form_QueryUnload(Forms::UnloadReason::MainClosing));
  EXPECT_TRUE(prompts.asked.empty()) << prompts.asked.join(QStringLiteral("; ")).toStdString();
  EXPECT_TRUE(Window() == nullptr || Window()->Documents().isEmpty());
  EXPECT_FALSE(main->Timer1.isActive());
}

TEST_F(MainWindowTest, AFreshApplicationThatDoesNotStartIsSaid) {
  Typing();
  host.Lose(Gone::Application, "LibreOffice s'est arrêté");
  main->Timer1_Timer();
  host.Fail("create Word.Application");
  main->cmdGo_Click();
  EXPECT_TRUE(Text("Label5").startsWith(QString::fromUtf8("Aucun document n'a pu être créé : ")));
  EXPECT_TRUE(Button("cmdGo")->isEnabled()) << "the buttons are not left stuck";
  EXPECT_FALSE(main->Timer1.isActive());
}

const QString kStopped = QString::fromUtf8("Pressez le bouton Pipoter pour créer un nouveau document pipeau.");

// The office ended while nothing was typing (killed, or quit from its own
// menu): the first Play starts a fresh one and types, with nothing said.
TEST_F(MainWindowTest, TheFirstPlayAfterTheApplicationWentWhileStoppedTypesInAFreshOne) {
  Typing();
  main->cmdStop_Click();
  host.Lose(Gone::Application, "LibreOffice s'est arrêté");
  const std::size_t before = host.calls().size();
  random.Push({0.5f, 0.9f});
  main->cmdGo_Click();
  EXPECT_EQ(main->windowTitle(), "Word Jargonix - Document2");
  EXPECT_TRUE(main->Timer1.isActive());
  EXPECT_EQ(host.texts().at("Document2"), "V");
  EXPECT_EQ(Text("Label5"), "Vu la crise induite, il faut voir tout. ");
  const auto journal = host.JournalSince(before);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "registry.create Word.Application()"), 1)
      << "one fresh application";
}

// Whatever the host's reason, whole sentence or words that complete ours,
// the window's sentence ends with one full stop.
TEST_F(MainWindowTest, EveryReasonEndsWithOneFullStop) {
  const char* const reasons[] = {
      "LibreOffice s'est arrêté",
      "LibreOffice a cessé de répondre",
      "sa fenêtre a été fermée",
      "LibreOffice s'est arrêté pendant son démarrage (code de sortie 3).",
      "LibreOffice n'est pas installé (/usr/lib/libreoffice/program/soffice.bin est introuvable) : installez le paquet "
      "Debian libreoffice-writer.",
      "La connexion à LibreOffice a été refusée : son canal /tmp/OSL_PIPE_1000_x est tenu par le processus 9 de "
      "l'utilisateur 1001, pas par le LibreOffice que Word Jargonix a lancé. Rien n'y a été écrit.",
      "Le module LibreOffice Writer de Word Jargonix est introuvable (/x) : réinstallez Word Jargonix.",
      "LibreOffice n'a pas répondu en 300 secondes.",
  };
  Typing();
  for (const char* reason : reasons) {
    const QString said = QString::fromUtf8(reason);
    const QString once = said.endsWith(u'.') ? said : said + u'.';
    host.Lose(Gone::Application, reason);
    main->Timer1_Timer();
    EXPECT_EQ(Text("Label5"), QString::fromUtf8("Le document a été perdu : ") + once + u'\n' + kStopped) << reason;

    // The fresh application does not start, for that reason.
    host.Fail("create Word.Application");
    host.failureText = reason;
    main->cmdGo_Click();
    EXPECT_EQ(Text("Label5"), QString::fromUtf8("Aucun document n'a pu être créé : ") + once + u'\n' + kStopped)
        << reason;
    host.ClearFailures();
    host.failureText = "failed on purpose";
    random.Push({0.5f, 0.9f});
    main->cmdGo_Click();
    ASSERT_TRUE(main->Timer1.isActive());
  }
}

// A registry whose application's start the user gives up (Annuler in the
// office's start window), until told otherwise.
class GivenUpStarts final : public ObjectRegistry {
 public:
  explicit GivenUpStarts(ObjectRegistry& host) : host_(host) {}
  bool givingUp = true;
  CallResult CreateObject(std::string_view progId) override { return givingUp ? GiveUp() : host_.CreateObject(progId); }
  CallResult GetRunningObject(std::string_view progId) override {
    return givingUp ? GiveUp() : host_.GetRunningObject(progId);
  }

 private:
  static CallResult GiveUp() { return CallResult::Cancelled("Démarrage de LibreOffice abandonné à votre demande."); }
  ObjectRegistry& host_;
};

// Annuler ends the start quietly: no box at the program's start (which
// then ends), the stopped window at a Play.
TEST_F(MainWindowTest, AStartGivenUpEndsQuietly) {
  GivenUpStarts starts(host);
  Over(starts);
  EXPECT_FALSE(main->Form_Load());
  EXPECT_TRUE(word().startCancelled());
  EXPECT_TRUE(prompts.asked.isEmpty()) << prompts.asked.join(u'|').toStdString();

  starts.givingUp = false;
  ASSERT_TRUE(main->Form_Load());
  host.Lose(Gone::Application, "LibreOffice s'est arrêté");
  starts.givingUp = true;
  main->cmdGo_Click();
  EXPECT_EQ(Text("Label5"), kStopped);
  EXPECT_TRUE(Button("cmdGo")->isEnabled());
  EXPECT_FALSE(main->Timer1.isActive());
  EXPECT_TRUE(prompts.asked.isEmpty()) << prompts.asked.join(u'|').toStdString();
}

// Why the document went, and why no new one came, show whole too.
TEST_F(MainWindowTest, WhyTheDocumentWentShowsWhole) {
  auto* label = Control<QLabel>("Label5");
  Typing();
  for (const char* reason :
       {"LibreOffice a cessé de répondre", "LibreOffice s'est arrêté", "sa fenêtre a été fermée"}) {
    host.Lose(Gone::Application, reason);
    main->Timer1_Timer();
    EXPECT_TRUE(
        label->text().startsWith(QString::fromUtf8("Le document a été perdu : %1.").arg(QString::fromUtf8(reason))))
        << label->text().toStdString();
    EXPECT_TRUE(ShowsWhole(label));
    random.Push({0.5f, 0.9f});
    main->cmdGo_Click();
  }
  host.Lose(Gone::Application, "LibreOffice s'est arrêté");
  main->Timer1_Timer();
  host.Fail("create Word.Application");
  main->cmdGo_Click();
  EXPECT_TRUE(label->text().startsWith(QString::fromUtf8("Aucun document n'a pu être créé : ")));
  EXPECT_TRUE(ShowsWhole(label));
  main->cmdStop_Click();
  EXPECT_EQ(label->font(), main->font()) << "the other texts in the window's font";
}

TEST_F(MainWindowTest, AStopHandledDuringGoWins) {
  ASSERT_TRUE(main->Form_Load());
  random.Push({0.5f, 0.9f});
  // A click on Stop waiting in the queue when Go lets events run.
  QMetaObject::invokeMethod(Button("cmdStop"), "click", Qt::QueuedConnection);
  main->cmdGo_Click();
  EXPECT_FALSE(main->Timer1.isActive());
  EXPECT_TRUE(Button("cmdGo")->isEnabled());
  EXPECT_EQ(main->windowTitle(), "Word Jargonix");
  EXPECT_TRUE(Inserts(host).empty()) << "nothing typed";
}

TEST_F(MainWindowTest, TheLoudspeakerSwitchesTheClick) {
  Typing();
  main->Image2_Click(0);
  EXPECT_FALSE(main->keyClick());
  EXPECT_FALSE(Control<QLabel>("Image2_0")->isVisibleTo(main));
  EXPECT_TRUE(Control<QLabel>("Image2_1")->isVisibleTo(main));
  const std::size_t clicks = sound.played.size();
  main->Timer1_Timer();
  EXPECT_EQ(sound.played.size(), clicks);
  main->Image2_Click(1);
  main->Timer1_Timer();
  EXPECT_EQ(sound.played.size(), clicks + 1);
}

// The sound device rests whenever the clicks stop: at Stop, at Pause and
// when the click is switched off; going on needs nothing (the next click
// takes the device again).
TEST_F(MainWindowTest, StopPauseAndMuteLetTheSoundDeviceRest) {
  Typing();
  EXPECT_EQ(sound.rests, 0);
  main->cmdStop_Click();
  EXPECT_EQ(sound.rests, 1) << "Stop";
  random.Push({0.5f, 0.9f});
  main->cmdGo_Click();
  Button("chkPause")->setChecked(true);
  EXPECT_EQ(sound.rests, 2) << "Pause";
  Button("chkPause")->setChecked(false);
  main->Image2_Click(0);
  EXPECT_EQ(sound.rests, 3) << "the click switched off";
  main->Image2_Click(1);
  main->Timer1_Timer();
  EXPECT_EQ(sound.rests, 3) << "going on";
  EXPECT_EQ(sound.played.size(), 3u) << "a click at each Go and after the click came back";
}

TEST_F(MainWindowTest, TheLinkOpensAndChangesColour) {
  ASSERT_TRUE(main->Form_Load());
  main->Label1_Click();
  ASSERT_EQ(link.opened.size(), 1u);
  EXPECT_EQ(link.opened[0], QUrl(QString::fromLatin1(kAuthorAddress)));
  auto* label = Control<QLabel>("Label1");
  main->Label1_MouseMove();
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  main->Form_MouseMove();
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 0));
  EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << "the address is clipped";
}

TEST_F(MainWindowTest, ClosingUnloadsEverythingAndQuits) {
  Typing();
  forms().Jargonix().model().MarkModified();
  forms().EditPipeau();
  prompts.answers = {Prompts::Answer::No};
  EXPECT_TRUE(main->Form_QueryUnload(Forms::UnloadReason::MainClosing));
  EXPECT_EQ(forms().LoadedEditPipeau(), nullptr);
  EXPECT_EQ(forms().LoadedJargonix(), nullptr);
  EXPECT_EQ(forms().LoadedAbout(), nullptr);
  EXPECT_EQ(host.calls().back().Describe(), "application.quit()");
  EXPECT_FALSE(main->Timer1.isActive());
}

// At logout the save question comes only with the session manager's leave,
// and a cancelled logout finds everything as it was.
TEST_F(MainWindowTest, LogoutAsksWithLeaveAndKeepsEverythingWhenCancelled) {
  Typing();
  forms().Jargonix().model().MarkModified();
  for (const LogoutCase& c : kLogoutCases) {
    prompts.asked.clear();
    prompts.answers = {c.answers.begin(), c.answers.end()};
    int leaveAsked = 0;
    EXPECT_EQ(main->SessionEnding([&] {
      ++leaveAsked;
      return c.leave;
    }),
              c.goesOn)
        << c.name;
    EXPECT_EQ(leaveAsked, 1) << c.name;
    EXPECT_EQ(prompts.asked.size(), c.asked) << c.name;
    EXPECT_NE(forms().LoadedJargonix(), nullptr) << c.name;
    EXPECT_TRUE(forms().LoadedJargonix()->model().bModified()) << c.name;
    EXPECT_TRUE(word().HasApplication()) << c.name << ": the document host is left alone";
    EXPECT_TRUE(main->Timer1.isActive()) << c.name << ": the typing goes on";
  }
  // Nothing unsaved: the session manager is not even asked.
  prompts.answers = {Prompts::Answer::No};
  forms().UnloadJargonix(Forms::UnloadReason::Session);
  EXPECT_TRUE(main->SessionEnding([] {
    ADD_FAILURE() << "asked for leave";
    return true;
  }));
}

// The session manager's last word comes as a Quit event to the application,
// once the logout went on: whatever was answered then (or not asked, without
// leave), the close that follows asks nothing more and saves nothing.
TEST_F(MainWindowTest, TheEndOfTheSessionAsksNothingMore) {
  Typing();
  forms().Jargonix().model().MarkModified();
  const std::string saved = ReadBytes(folder / "pipeau.ini");
  EndTheSession();
  EXPECT_EQ(forms().LoadedJargonix(), nullptr);
  EXPECT_TRUE(main->Form_QueryUnload(Forms::UnloadReason::MainClosing));
  EXPECT_TRUE(prompts.asked.empty()) << prompts.asked.join(QStringLiteral("; ")).toStdString();
  EXPECT_EQ(ReadBytes(folder / "pipeau.ini"), saved);
  EXPECT_EQ(host.calls().back().Describe(), "application.quit(I4 0)");
}

TEST_F(MainWindowTest, AnsweringAnnulerKeepsTheProgramOpen) {
  Typing();
  forms().Jargonix().model().MarkModified();
  prompts.answers = {Prompts::Answer::Cancel};
  EXPECT_FALSE(main->Form_QueryUnload(Forms::UnloadReason::MainClosing));
  EXPECT_NE(forms().LoadedJargonix(), nullptr);
  EXPECT_TRUE(forms().LoadedJargonix()->model().bModified());
  EXPECT_NE(forms().LoadedAbout(), nullptr);
  EXPECT_TRUE(word().HasApplication());
  EXPECT_TRUE(main->Timer1.isActive()) << "the typing goes on";

  // The desktop session ending does not take no for an answer.
  prompts.answers = {Prompts::Answer::Cancel};
  EXPECT_TRUE(main->Form_QueryUnload(Forms::UnloadReason::Session));
  EXPECT_FALSE(word().HasApplication());
}

TEST_F(MainWindowTest, AFailedSaveAtTheCloseKeepsTheProgramAndTheChanges) {
  Typing();
  forms().Jargonix().model().MarkModified();
  // The file turned into a folder: the save cannot be done.
  std::filesystem::remove(folder / "pipeau.ini");
  std::filesystem::create_directory(folder / "pipeau.ini");
  prompts.answers = {Prompts::Answer::Yes};
  EXPECT_FALSE(main->close());
  ASSERT_EQ(prompts.asked.size(), 2);
  EXPECT_EQ(prompts.asked[0], "Expressions pipeau|Enregistrer les modifications ?");
  EXPECT_TRUE(prompts.asked[1].endsWith(QString::fromUtf8("Vos modifications sont toujours là.")))
      << prompts.asked[1].toStdString();
  ASSERT_NE(forms().LoadedJargonix(), nullptr) << "what the message says is still true";
  EXPECT_TRUE(forms().LoadedJargonix()->model().bModified());
  EXPECT_TRUE(word().HasApplication());
  EXPECT_TRUE(main->Timer1.isActive()) << "the typing goes on";

  // The desktop session ending goes on all the same.
  prompts.answers = {Prompts::Answer::Yes};
  EXPECT_TRUE(main->Form_QueryUnload(Forms::UnloadReason::Session));
  EXPECT_FALSE(word().HasApplication());
}

// When the lists are not those of the file, the start says why, once, and
// leaves the file as it was.
TEST_F(MainWindowTest, AFileThatCannotBeReadIsToldAtStart) {
  const auto ini = folder / "pipeau.ini";
  struct Case {
    const char* name;
    std::filesystem::path file;
    std::function<void()> prepare;
    QStringList said;  // pieces of the one warning
  };
  const Case cases[] = {
      {"Pipe",
       ini,
       [&] { ::mkfifo(ini.c_str(), 0600); },
       {"n'a pas pu être ouvert", "pas un fichier ordinaire", "le fichier n'a pas été modifié"}},
      {"Broken",
       ini,
       [&] { WriteBytes(ini, "[Pipo 1]\r\nvu\r\n[Pipo]\r\n"); },
       {"lu jusqu'au bout", "Ligne 3 : en-tête de section"}},
      {"NoFolder", folder / "absent" / "pipeau.ini", [] {}, {"n'a pas pu être créé", "introuvable"}},
      {"Utf8FromAnEditor",
       ini,
       [&] { WriteBytes(ini, "\xEF\xBB\xBF[Pipo 0]\r\nmalgr\xC3\xA9 tout\r\n"); },
       {"est en UTF-8", "lues comme telles", "au format du programme (Windows-1252)"}},
      {"Utf16",
       ini,
       [&] { WriteBytes(ini, std::string("\xFF\xFE[\0P\0", 6)); },
       {"lu jusqu'au bout", "Ligne 1 : le fichier est en UTF-16", "le fichier n'a pas été modifié"}},
      {"Good", ini, [&] { WriteBytes(ini, kFortyCharacterLists); }, {}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(ini);
    c.prepare();
    forms().SetExpressionsFile(c.file);
    prompts.asked.clear();
    ASSERT_TRUE(main->Form_Load()) << c.name;
    ASSERT_EQ(prompts.asked.size(), c.said.isEmpty() ? 0 : 1) << c.name;
    for (const QString& piece : c.said) {
      EXPECT_TRUE(prompts.asked[0].startsWith("Word Jargonix|")) << c.name;
      EXPECT_TRUE(prompts.asked[0].contains(QString::fromStdString(c.file.string()))) << c.name;
      EXPECT_TRUE(prompts.asked[0].contains(piece)) << c.name << ": " << prompts.asked[0].toStdString();
    }
    // Reloads of the lists (the next sentence after "Annuler") say nothing more.
    forms().UnloadJargonix(Forms::UnloadReason::Session);
    forms().Jargonix();
    EXPECT_EQ(prompts.asked.size(), c.said.isEmpty() ? 0 : 1) << c.name;
    forms().UnloadJargonix(Forms::UnloadReason::Session);
  }
}

}  // namespace

namespace {

class OneAnswerEditor final : public ExpressionDialog {
 public:
  std::string answer;
  int ShowWindow(QWidget*, std::string& szText) override {
    szText = answer;
    return 1;
  }
};

TEST_F(MainWindowTest, AnEditMadeWhileTypingReachesTheNextSentence) {
  Typing();
  for (int i = 0; i < 10; ++i) main->Timer1_Timer();  // in the middle of the first sentence
  main->mnuPrefsExpr_Click();
  frmJargonix* expressions = forms().LoadedJargonix();
  ASSERT_TRUE(expressions && expressions->isVisible());
  OneAnswerEditor editor;
  editor.answer = "consid\xE9rant";
  EditDialog::Override answering(editor);
  expressions->SelectLine(1, 0);
  expressions->List1_DblClick(1);

  FinishSentence();  // the sentence being typed is not touched
  random.Push(0.9f);
  FinishSentence();
  EXPECT_EQ(host.texts().at("Document1"),
            "Vu la crise induite, il faut voir tout. Consid\xE9rant la crise induite, il faut voir tout. ");
}

}  // namespace

namespace {

// The expressions window is owned by the main window, the edit dialog by
// the expressions window while it asks, as the window manager sees it (the
// transient parent): each stays above its owner, a click on the main window
// buries neither. After OK in the dialog the focus goes back to the
// expressions window, not to the main window.
TEST_F(MainWindowTest, EachWindowIsOwnedByTheOneItCameFromAndGivesTheFocusBack) {
  ASSERT_TRUE(main->Form_Load());
  main->show();
  main->mnuPrefsExpr_Click();
  frmJargonix* expressions = forms().LoadedJargonix();
  ASSERT_TRUE(expressions && expressions->isVisible());
  EXPECT_EQ(expressions->parentWidget(), main);
  ASSERT_NE(expressions->windowHandle(), nullptr);
  EXPECT_EQ(expressions->windowHandle()->transientParent(), main->windowHandle());

  struct Case {
    const char* name;
    std::function<void()> open;
    const char* caption;
  };
  const Case cases[] = {
      {"Ajouter", [&] { expressions->cmdAdd_Click(); }, "Ajouter"},
      {"double-click",
       [&] {
         expressions->SelectLine(2, 0);
         expressions->List1_DblClick(2);
       },
       "Editer"},
  };
  expressions->List1_Click(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWindow* owner = nullptr;
    QString caption;
    QTimer::singleShot(0, [&] {
      frmEditPipeau* dialog = forms().LoadedEditPipeau();
      ASSERT_NE(dialog, nullptr);
      caption = dialog->windowTitle();
      owner = dialog->windowHandle() ? dialog->windowHandle()->transientParent() : nullptr;
      dialog->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("synergie"));
      dialog->cmdOK_Click();
    });
    main->activateWindow();  // as if the user had been on the main window last
    c.open();
    EXPECT_EQ(caption, QString::fromLatin1(c.caption));
    EXPECT_EQ(owner, expressions->windowHandle());
    EXPECT_EQ(forms().LoadedEditPipeau()->parentWidget(), main) << "it outlives the expressions window";
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), expressions);
  }
  EXPECT_TRUE(expressions->model().bModified());
}

}  // namespace

namespace {

// A dark colour scheme, of the kind that made the link black on dark grey,
// the Play glyph 2.3:1 and the current list 1.07:1 against the others.
QPalette DarkScheme() {
  QPalette dark;
  for (auto [role, colour] : {std::pair{QPalette::Window, QColor(53, 53, 53)},
                              {QPalette::WindowText, QColor(Qt::white)},
                              {QPalette::Base, QColor(42, 42, 42)},
                              {QPalette::AlternateBase, QColor(66, 66, 66)},
                              {QPalette::Text, QColor(Qt::white)},
                              {QPalette::Button, QColor(53, 53, 53)},
                              {QPalette::ButtonText, QColor(Qt::white)}})
    dark.setColor(role, colour);
  return dark;
}

class DarkSchemeTest : public MainWindowTest {
 protected:
  const QPalette light = QApplication::palette();
  void TearDown() override {
    MainWindowTest::TearDown();
    QApplication::setPalette(light);
  }
  // The opaque pixel of a picture farthest from `ground`: its ink.
  static QColor Ink(const QPixmap& picture, const QColor& ground) {
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QColor ink = ground;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (const QColor pixel = image.pixelColor(x, y);
            pixel.alpha() == 255 && ContrastRatio(pixel, ground) > ContrastRatio(ink, ground))
          ink = pixel;
    return ink;
  }
  QColor LinkColour() const { return Control<QLabel>("Label1")->palette().color(QPalette::WindowText); }
};

TEST_F(DarkSchemeTest, TheLinkTheGlyphsTheLoudspeakerAndTheCurrentListStayReadable) {
  ASSERT_TRUE(main->Form_Load());
  const QColor window = main->palette().color(QPalette::Window);
  const QColor button = main->palette().color(QPalette::Button);
  // In the light scheme, the colours as they always were.
  main->Label1_MouseMove();
  EXPECT_EQ(LinkColour(), QColor(0, 0, 255));
  EXPECT_EQ(Ink(Button("cmdGo")->icon().pixmap(QSize(16, 16)), button), QColor(Qt::black));

  // The scheme changes while the program runs.
  QApplication::setPalette(DarkScheme());
  QCoreApplication::processEvents();
  ASSERT_EQ(main->palette().color(QPalette::Window), QColor(53, 53, 53));
  const QColor dark = main->palette().color(QPalette::Window);
  EXPECT_GE(ContrastRatio(LinkColour(), dark), kTextContrast) << "the hovered link, as it was";
  EXPECT_NEAR(LinkColour().hslHue(), 240, 3) << "still blue";
  main->Form_MouseMove();
  EXPECT_GE(ContrastRatio(LinkColour(), dark), kTextContrast) << "\"black\"";
  for (const char* glyph : {"cmdGo", "chkPause", "cmdStop"})
    EXPECT_GE(ContrastRatio(Ink(Button(glyph)->icon().pixmap(QSize(16, 16)), dark), dark), kTextContrast) << glyph;
  for (const char* speaker : {"Image2_0", "Image2_1"})
    EXPECT_GE(ContrastRatio(Ink(Control<QLabel>(speaker)->pixmap(), dark), dark), kTextContrast) << speaker;
  EXPECT_NE(window, dark);

  // The expressions window, loaded in the dark scheme.
  forms().DropJargonix();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  main->mnuPrefsExpr_Click();
  frmJargonix* expressions = forms().LoadedJargonix();
  ASSERT_NE(expressions, nullptr);
  expressions->List1_Click(2);
  const QColor current = expressions->List(2)->palette().color(QPalette::Base);
  const QColor others = expressions->List(0)->palette().color(QPalette::Base);
  EXPECT_GE(ContrastRatio(current, others), 1.4);
  for (const QColor& ground : {current, others}) EXPECT_GE(ContrastRatio(Qt::white, ground), kTextContrast);
}

// Without a sound device the loudspeaker says why there is no click, once.
TEST_F(MainWindowTest, WithoutASoundDeviceTheLoudspeakerSaysSo) {
  sound.noDevice = true;
  EXPECT_TRUE(Control<QLabel>("Image2_0")->toolTip().isEmpty());
  Typing();
  ASSERT_FALSE(sound.played.empty());
  for (const char* speaker : {"Image2_0", "Image2_1"})
    EXPECT_EQ(Control<QLabel>(speaker)->toolTip(),
              QString::fromUtf8("Pas de bruit de touche : aucun périphérique audio n'a pu être ouvert."));
  Control<QLabel>("Image2_0")->setToolTip(QString());
  FinishSentence();
  EXPECT_GT(sound.played.size(), 1u);
  EXPECT_TRUE(Control<QLabel>("Image2_0")->toolTip().isEmpty()) << "said once, not at every key";
}

}  // namespace
