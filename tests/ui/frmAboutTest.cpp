/*
 * Tests the about window opened from the main window's help menu, using the MainWindowTest
 * fixture's main window, forms() and link recorder. Each test loads the main window with Form_Load
 * before clicking the menu, then finds the window's labels by object name. Pressing OK hides the
 * window and keeps the same one for the next menu click; the close box unloads it, so the next
 * click loads a new one. The tests also check where the window reappears, the link's clicks and
 * colour, and whether the picture's tooltip can be read.
 */
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QToolTip>
#include <QWindow>
#include <utility>

#include "tests/ui/MainWindowFixture.h"

namespace {

class AboutWindowTest : public MainWindowTest {
 protected:
  // Returns null once the window is unloaded, so tests assert on it before calling Label.
  frmAbout* About() const { return forms().LoadedAbout(); }
  QLabel* Label(const char* name) const { return About()->findChild<QLabel*>(QString::fromLatin1(name)); }
  // Label1's WindowText role is the one the mouse-move handlers change, so it gives the link's
  // current colour.
  QColor LinkColour() const { return Label("Label1")->palette().color(QPalette::WindowText); }
};

TEST_F(AboutWindowTest, ShowsTheVersionAndTheLink) {
  ASSERT_TRUE(main->Form_Load());
  main->mnuHelpAbout_Click();
  ASSERT_NE(About(), nullptr);
  EXPECT_TRUE(About()->isVisible());
  EXPECT_EQ(About()->windowTitle(), "A propos");
  EXPECT_TRUE(Label("Label2")->text().startsWith("V 1.0.0 beta 1 "));
  EXPECT_EQ(Label("Label1")->text(), QString::fromLatin1(kAuthorAddress));
  // Painted when the window is first shown, not when it is loaded at start.
  for (const auto& [name, size] :
       {std::pair{"Picture1", QSize(350, 250)}, std::pair{"Image1", QSize(41, 24)}, std::pair{"Image2", QSize(34, 21)}})
    EXPECT_EQ(Label(name)->pixmap().size(), size) << name;
  // Equal cache keys mean both windows share one QIcon, not merely a similar picture.
  EXPECT_EQ(main->windowIcon().cacheKey(), About()->windowIcon().cacheKey()) << "every window wears its icon";
}

TEST_F(AboutWindowTest, OkHidesAndTheCloseBoxUnloads) {
  ASSERT_TRUE(main->Form_Load());
  main->mnuHelpAbout_Click();
  frmAbout* first = About();
  // Esc is sent first so that the later Return shows which key is bound to OK.
  QTest::keyClick(first, Qt::Key_Escape);
  EXPECT_TRUE(first->isVisible()) << "Esc does nothing";
  QTest::keyClick(first, Qt::Key_Return);
  EXPECT_FALSE(first->isVisible()) << "Enter presses OK";
  main->mnuHelpAbout_Click();
  EXPECT_EQ(About(), first) << "shown again without a new load";

  QPointer<frmAbout> closed = first;
  first->close();
  EXPECT_EQ(About(), nullptr) << "the close box unloads";
  // The closed window is only deleted when deferred deletes run, so the QPointer can turn null
  // only after this call.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed.isNull());
  main->mnuHelpAbout_Click();
  ASSERT_NE(About(), nullptr);
  EXPECT_TRUE(Label("Label2")->text().startsWith("V 1.0.0"));
}

TEST_F(AboutWindowTest, ComesBackWhereItWasLeft) {
  ASSERT_TRUE(main->Form_Load());
  main->move(300, 250);
  main->show();
  main->mnuHelpAbout_Click();
  frmAbout* about = About();
  EXPECT_EQ(about->geometry().center(), main->frameGeometry().center()) << "the first time over the main window";

  const QRect first = about->geometry();
  QTest::keyClick(about, Qt::Key_Return);
  main->mnuHelpAbout_Click();
  EXPECT_EQ(about->geometry(), first) << "shown again where it was, not a frame lower";

  const QPoint movedTo = about->pos() + QPoint(-170, 90);
  // As the user drags it: the window system moves it, not the program.
  about->windowHandle()->setFramePosition(movedTo);
  // Lets the move event reach the widget before pos() is read.
  QCoreApplication::processEvents();
  ASSERT_EQ(about->pos(), movedTo);
  main->move(500, 400);
  // Three rounds, with the main window moved in between, show the dragged position survives
  // repeated hiding, not just the first.
  for (int again = 0; again < 3; ++again) {
    QTest::keyClick(about, Qt::Key_Return);  // OK hides it
    ASSERT_FALSE(about->isVisible());
    main->mnuHelpAbout_Click();
    EXPECT_EQ(about->pos(), movedTo) << "shown again " << again + 1;
  }

  // Unloaded by its close box, the next one comes over the main window
  // again, and on the screen when the main window is at its edge.
  about->close();
  // With the main window at the top-left corner, centring over it would put part of the about
  // window off the screen.
  main->move(0, 0);
  main->mnuHelpAbout_Click();
  const QRect screen = main->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(About()->frameGeometry())) << "centred, it would stick out at the top and left";
}

TEST_F(AboutWindowTest, PictureAndLinkOpenTheAddressAndTheLinkTurnsBlue) {
  ASSERT_TRUE(main->Form_Load());
  main->mnuHelpAbout_Click();
  About()->Picture1_Click();
  About()->Label1_Click();
  // One open per click; index 1 is the label's, so it must be the author address.
  ASSERT_EQ(link.opened.size(), 2u);
  EXPECT_EQ(link.opened[1], QUrl(QString::fromLatin1(kAuthorAddress)));

  // The link's colour goes back to the window's ButtonText colour when the pointer leaves it.
  const QColor buttonText = About()->palette().color(QPalette::ButtonText);
  About()->Label1_MouseMove();
  EXPECT_EQ(LinkColour(), QColor(0, 0, 255));
  About()->Label2_MouseMove();
  EXPECT_EQ(LinkColour(), buttonText);
  About()->Label1_MouseMove();
  About()->Label3_MouseMove();
  EXPECT_EQ(LinkColour(), buttonText);
  // Over the picture the colour stays: only the bare window restores it.
  About()->Label1_MouseMove();
  // A real mouse move over the picture, so the picture's own event handling decides whether the
  // colour changes.
  QTest::mouseMove(About()->findChild<QLabel*>("Picture1"), QPoint(20, 20));
  EXPECT_EQ(LinkColour(), QColor(0, 0, 255));
}

TEST_F(AboutWindowTest, ThePicturesTooltipCanBeRead) {
  ASSERT_TRUE(main->Form_Load());
  main->mnuHelpAbout_Click();
  QLabel* picture = About()->findChild<QLabel*>("Picture1");
  QToolTip::showText(picture->mapToGlobal(QPoint(20, 20)), picture->toolTip(), picture);
  QWidget* tip = nullptr;
  // Qt shows tooltips in a top-level widget of class QTipLabel, found here by class name.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->inherits("QTipLabel") && window->isVisible()) tip = window;
  ASSERT_NE(tip, nullptr);
  // Its text drawn in a colour of its own: more than one colour in the picture.
  const QImage shot = tip->grab().toImage();
  QSet<QRgb> colours;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) colours.insert(shot.pixel(x, y));
  // A grab with a single colour would mean the text is drawn in the tooltip's background colour.
  EXPECT_GT(colours.size(), 1);
  QToolTip::hideText();
}

}  // namespace
