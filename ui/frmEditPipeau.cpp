#include "ui/frmEditPipeau.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include "generator/Cp1252QString.h"
#include "ui/ExpressionTextCheck.h"
#include "ui/Twips.h"
#include "ui/WindowLook.h"

frmEditPipeau::frmEditPipeau(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmEditPipeau"));
  setWindowTitle(QStringLiteral("Word jargonix"));
  UseFixedFrame(this, Qt::Dialog);
  setFixedSize(TwipsSize(4530, 975));
  UseClassicFont(this);

  Label1 = PlaceControl<QLabel>(this, "Label1", TwipsRect(120, 120, 615, 255), QStringLiteral("Pipeau"));

  Text1 = PlaceControl<QLineEdit>(this, "Text1", TwipsRect(840, 120, 3615, 285), QStringLiteral("Text1"));
  // No filter on what is typed or pasted: a text the file cannot take is
  // kept as it is, and the line below says why OK will not take it.
  Label1->setBuddy(Text1);

  // Below the box, left of the buttons: in red, why OK cannot take the
  // text; in amber, how the file will change a text it takes.
  warning_ = PlaceControl<QLabel>(this, "warning", TwipsRect(120, 435, 2220, 450));
  warning_->setWordWrap(true);
  QFont small = font();
  small.setPointSizeF(font().pointSizeF() * 0.9);
  warning_->setFont(small);

  cmdCancel = PlaceControl<QPushButton>(this, "cmdCancel", TwipsRect(2400, 480, 975, 375), QStringLiteral("Annuler"));
  cmdOK = PlaceControl<QPushButton>(this, "cmdOK", TwipsRect(3480, 480, 975, 375), QStringLiteral("OK"));
  // Neither is the default: Enter presses no button.
  for (QPushButton* button : {cmdCancel, cmdOK}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  setTabOrder(Text1, cmdOK);
  setTabOrder(cmdOK, cmdCancel);

  connect(cmdOK, &QPushButton::clicked, this, &frmEditPipeau::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmEditPipeau::cmdCancel_Click);
  connect(Text1, &QLineEdit::textChanged, this, &frmEditPipeau::UpdateWarning);

  // Form_Load: the main window's icon.
  if (owner) setWindowIcon(owner->windowIcon());
}

int frmEditPipeau::ShowWindow(QWidget* parent, std::string& szText) {
  setWindowTitle(szText.empty() ? QStringLiteral("Ajouter") : QStringLiteral("Editer"));
  Text1->setText(cp1252::ToQString(szText));
  Text1->selectAll();
  Text1->setFocus();
  UpdateWarning();
  bCancel_ = true;
  closedByBox_ = false;
  // Made by the main window, so that it outlives the expressions window and
  // keeps its place between uses, but owned while shown by the window that
  // asks: it stays above that one, and the focus goes back there when it
  // closes, not to the main window. The first time, it comes over that window.
  QWidget* owner = parent ? parent->window() : nullptr;
  if (owner && owner->windowHandle()) {
    winId();  // its native window, to be told its owner before it shows
    windowHandle()->setTransientParent(owner->windowHandle());
  }
  if (owner && !placed_) move(owner->frameGeometry().center() - rect().center());
  placed_ = true;
  exec();
  if (owner && owner->isVisible()) owner->activateWindow();

  const std::optional<std::string> bytes = cp1252::FromQString(Text1->text());
  const bool confirmed = !Text1->text().isEmpty() && !bCancel_ && bytes;
  if (confirmed) szText = *bytes;
  if (closedByBox_) emit closedByBox();
  return confirmed ? 1 : 2;
}

void frmEditPipeau::cmdOK_Click() {
  // A text the file cannot take stays in the box, with the reason under
  // it, and the user is sent back to it.
  if (!ExpressionRefusal(Text1->text()).isEmpty()) {
    Text1->setFocus();
    return;
  }
  bCancel_ = false;
  hide();
}

void frmEditPipeau::cmdCancel_Click() { hide(); }

void frmEditPipeau::UpdateWarning() {
  const QString refusal = ExpressionRefusal(Text1->text());
  const QString text = refusal.isEmpty() ? SurvivalWarning(Text1->text()) : refusal;
  SetTextColour(warning_, refusal.isEmpty() ? QColor(150, 80, 0) : QColor(190, 0, 0));
  warning_->setText(text);
  warning_->setToolTip(text);
}

void frmEditPipeau::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      cmdCancel_Click();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return;  // presses nothing
    default:
      QDialog::keyPressEvent(event);
  }
}

void frmEditPipeau::closeEvent(QCloseEvent* event) {
  closedByBox_ = true;
  QDialog::closeEvent(event);
}
