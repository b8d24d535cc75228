#include "ui/frmEditPipeau.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "generator/Cp1252.h"
#include "ui/Forms.h"
#include "ui/Twips.h"
#include "ui/WindowLook.h"
#include "ui/Windows1252Validator.h"

frmEditPipeau::frmEditPipeau(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmEditPipeau"));
  setWindowTitle(QStringLiteral("Word jargonix"));
  UseFixedFrame(this, Qt::Dialog);
  setFixedSize(TwipsSize(4530, 975));
  UseClassicFont(this);

  Label1 = new QLabel(QStringLiteral("Pipeau"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(TwipsRect(120, 120, 615, 255));

  Text1 = new QLineEdit(QStringLiteral("Text1"), this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(TwipsRect(840, 120, 3615, 285));
  Text1->setValidator(new Windows1252Validator(Text1));
  Label1->setBuddy(Text1);

  // Below the box, left of the buttons: a word about texts that the file
  // will not give back as they are. They are accepted all the same.
  warning_ = new QLabel(this);
  warning_->setObjectName(QStringLiteral("warning"));
  warning_->setGeometry(TwipsRect(120, 435, 2220, 450));
  warning_->setWordWrap(true);
  QFont small = font();
  small.setPointSizeF(font().pointSizeF() * 0.9);
  warning_->setFont(small);
  QPalette amber = warning_->palette();
  amber.setColor(QPalette::WindowText, QColor(150, 80, 0));
  warning_->setPalette(amber);

  cmdCancel = new QPushButton(QStringLiteral("Annuler"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setGeometry(TwipsRect(2400, 480, 975, 375));
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setGeometry(TwipsRect(3480, 480, 975, 375));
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
  bCancel = true;
  closedByBox_ = false;
  if (parent && parentWidget() != parent) setParent(parent, windowFlags());
  exec();

  const bool confirmed = !Text1->text().isEmpty() && !bCancel;
  if (confirmed) szText = cp1252::FromQString(Text1->text()).value_or(szText);
  // The close box unloads the dialog; the buttons only hide it.
  if (closedByBox_) Forms::UnloadEditPipeau();
  return confirmed ? 1 : 2;
}

void frmEditPipeau::cmdOK_Click() {
  bCancel = false;
  hide();
}

void frmEditPipeau::cmdCancel_Click() { hide(); }

QString frmEditPipeau::SurvivalWarning(const QString& text) {
  if (text.isEmpty()) return {};
  int first = 0;
  while (first < text.size() && text[first] == QLatin1Char(' ')) ++first;
  if (first == text.size()) return QStringLiteral("Espaces seuls : ne sera pas relu depuis le fichier.");
  if (text[first] == QLatin1Char('#')) return QStringLiteral("« # » en tête : relu comme un commentaire.");
  if (text[first] == QLatin1Char('[')) return QStringLiteral("« [ » en tête : relu comme une section.");
  if (first > 0 || text.endsWith(QLatin1Char(' ')))
    return QStringLiteral("Espaces en début ou en fin : perdus à la relecture.");
  return {};
}

void frmEditPipeau::UpdateWarning() { warning_->setText(SurvivalWarning(Text1->text())); }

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
