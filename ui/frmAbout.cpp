/*
 * Builds the about window from twips positions, then has Form_Load fill in the author's address,
 * the version and the link's colour. Clicking the banner or the address opens the author's site
 * through Link. The address turns blue while the pointer is on it. A move over the version, the
 * invitation or the bare window puts back the button-text colour. OK hides the window, the close
 * box emits closedByBox for its owner, and Esc is swallowed.
 */
#include "ui/frmAbout.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>

#include "res/Artwork.h"
#include "ui/ClickableLabel.h"
#include "ui/KeptPlace.h"
#include "ui/LinkOpener.h"
#include "ui/PictureOnFirstShow.h"
#include "ui/Twips.h"
#include "ui/WindowLook.h"

frmAbout::frmAbout(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("A propos"));
  // A dialog owned by the main window: no task bar button, no min or max.
  UseFixedFrame(this, Qt::Dialog);
  // Hidden by OK and shown again, it comes back where it was.
  new KeptPlace(this);
  // Px rounds to the nearest pixel: (5520 + 7) / 15 = 368 wide and (5580 + 7) / 15 = 372 high.
  setFixedSize(TwipsSize(5520, 5580));
  // Without tracking, Qt sends mouseMoveEvent only while a button is held, so the link's colour
  // would not come back on a plain move over the window.
  setMouseTracking(true);
  UseClassicFont(this);

  Picture1 = PlaceControl<ClickableLabel>(this, "Picture1", TwipsRect(120, 120, 5310, 3810));
  // Black behind the banner through the palette, not a style sheet: a style
  // sheet would reach the picture's tooltip too, black text on black.
  QPalette black = Picture1->palette();
  black.setColor(QPalette::Window, Qt::black);
  Picture1->setPalette(black);
  Picture1->setAutoFillBackground(true);
  Picture1->setAlignment(Qt::AlignCenter);
  SetPictureOnFirstShow(Picture1, artwork::TitleBanner);
  Picture1->setCursor(Qt::PointingHandCursor);
  Picture1->setToolTip(QStringLiteral("Cliquez"));
  Picture1->setAccessibleName(QStringLiteral("Word Jargonix"));
  Picture1->setAccessibleDescription(QStringLiteral("Ouvre le site de l'auteur dans le navigateur"));

  Label2 = PlaceControl<ClickableLabel>(this, "Label2", TwipsRect(120, 3960, 5295, 255));
  Label2->setAlignment(Qt::AlignCenter);

  Label1 = PlaceControl<ClickableLabel>(this, "Label1", TwipsRect(120, 4320, 5295, 225));
  Label1->setAlignment(Qt::AlignCenter);
  // The font is taken after UseClassicFont, so the link gets the same 8.25-point size as the other
  // labels, only underlined.
  Label1->setFont(LinkFont(font()));
  Label1->setCursor(Qt::PointingHandCursor);
  Label1->setAttribute(Qt::WA_TranslucentBackground);
  Label1->setAccessibleDescription(QStringLiteral("Ouvre le site de l'auteur dans le navigateur"));

  Image1 = PlaceControl<QLabel>(this, "Image1", TwipsRect(360, 4680, 615, 360));
  SetPictureOnFirstShow(Image1, artwork::CardLogo);
  Image1->setAccessibleName(QStringLiteral("Logo d'une carte de paiement"));

  Label3 = PlaceControl<ClickableLabel>(
      this, "Label3", TwipsRect(1080, 4680, 3495, 495),
      QStringLiteral("Diffusion libre et encouragée. Tout don est néanmoins le bienvenu."));
  Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label3->setWordWrap(true);

  Image2 = PlaceControl<QLabel>(this, "Image2", TwipsRect(4680, 4680, 510, 315));
  SetPictureOnFirstShow(Image2, artwork::SmallCardLogo);
  Image2->setAccessibleName(QStringLiteral("Logo d'une autre carte de paiement"));

  cmdOK = PlaceControl<QPushButton>(this, "cmdOK", TwipsRect(2280, 5160, 1095, 375), QStringLiteral("OK"));
  // Enter presses OK, which only hides the window, since there is no cancel button.
  cmdOK->setDefault(true);

  // The labels need tracking of their own to hear moves with no button held, so their mouseMoved
  // signals follow the pointer.
  for (QWidget* tracked : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3)})
    tracked->setMouseTracking(true);
  connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
  connect(Picture1, &ClickableLabel::clicked, this, &frmAbout::Picture1_Click);
  connect(Label1, &ClickableLabel::clicked, this, &frmAbout::Label1_Click);
  connect(Label1, &ClickableLabel::mouseMoved, this, &frmAbout::Label1_MouseMove);
  connect(Label2, &ClickableLabel::mouseMoved, this, &frmAbout::Label2_MouseMove);
  connect(Label3, &ClickableLabel::mouseMoved, this, &frmAbout::Label3_MouseMove);

  // Called last, because it writes into Label1 and Label2, which must already exist.
  Form_Load();
}

void frmAbout::Form_Load() {
  Label1->setText(QString::fromLatin1(kAuthorAddress));
  Label2->setText(QStringLiteral("V %1.%2.%3 beta 1 © 2026 Word Jargonix")
                      .arg(JARGONIX_VERSION_MAJOR)
                      .arg(JARGONIX_VERSION_MINOR)
                      .arg(JARGONIX_VERSION_PATCH));
  // The starting colour is the palette's button text, passed through SetTextColour so it stays
  // readable on the window's ground in a dark scheme.
  SetTextColour(Label1, palette().color(QPalette::ButtonText));
}

void frmAbout::cmdOK_Click() { hide(); }
void frmAbout::Picture1_Click() { Link::Get().Open(AuthorUrl()); }
void frmAbout::Label1_Click() { Link::Get().Open(AuthorUrl()); }
void frmAbout::Label1_MouseMove() { SetTextColour(Label1, kLinkHoverBlue); }
// Each move off the link but over another label restores the plain colour. Only Label1's own move
// turns it blue.
void frmAbout::Label2_MouseMove() { SetTextColour(Label1, palette().color(QPalette::ButtonText)); }
void frmAbout::Label3_MouseMove() { SetTextColour(Label1, palette().color(QPalette::ButtonText)); }
void frmAbout::Form_MouseMove() { SetTextColour(Label1, palette().color(QPalette::ButtonText)); }

void frmAbout::keyPressEvent(QKeyEvent* event) {
  // There is no cancel button: Esc does nothing.
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

void frmAbout::mouseMoveEvent(QMouseEvent* event) {
  // Moves over the picture or the logos arrive here too; only the bare
  // window restores the link's colour.
  if (!childAt(event->position().toPoint())) Form_MouseMove();
  // Passed on after the check, so the dialog's default move handling still runs.
  QDialog::mouseMoveEvent(event);
}

void frmAbout::closeEvent(QCloseEvent* event) {
  // The close box unloads the window; OK only hides it.
  event->accept();
  // Accepting lets the close hide the dialog. The signal leaves the unloading to whoever listens
  // for it.
  emit closedByBox();
}
