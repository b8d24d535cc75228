#include "prompts/Prompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

// The button captions are set here rather than left to Qt's translations,
// which a bare system does not have: the program speaks French everywhere.

Prompts::Answer QtPrompts::YesNoCancel(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
  box.button(QMessageBox::Yes)->setText(QStringLiteral("Oui"));
  box.button(QMessageBox::No)->setText(QStringLiteral("Non"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("Annuler"));
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::Cancel);
  box.raise();
  box.activateWindow();
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      return Answer::Cancel;
  }
}

namespace {

void ShowMessage(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
  box.raise();
  box.activateWindow();
  box.exec();
}

}  // namespace

void QtPrompts::Critical(QWidget* parent, const QString& title, const QString& text) {
  ShowMessage(QMessageBox::Critical, parent, title, text);
}

void QtPrompts::Warning(QWidget* parent, const QString& title, const QString& text) {
  ShowMessage(QMessageBox::Warning, parent, title, text);
}

QString QtPrompts::SaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                const QString& filters) {
  return QFileDialog::getSaveFileName(parent, caption, suggested, filters);
}
