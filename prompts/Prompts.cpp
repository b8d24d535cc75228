#include "prompts/Prompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <vector>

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

int QtPrompts::Choose(QWidget* parent, const QString& title, const QString& text, const QStringList& choices,
                      int escape) {
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
  std::vector<QPushButton*> buttons;
  for (const QString& choice : choices) buttons.push_back(box.addButton(choice, QMessageBox::ActionRole));
  if (escape >= 0 && escape < static_cast<int>(buttons.size())) {
    box.setDefaultButton(buttons[static_cast<std::size_t>(escape)]);
    box.setEscapeButton(buttons[static_cast<std::size_t>(escape)]);
  }
  box.raise();
  box.activateWindow();
  box.exec();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
  return escape;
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

namespace {

// The extension a filter such as "Page HTML (*.html *.htm)" gives first.
QString FirstSuffix(const QString& filter) {
  const qsizetype star = filter.indexOf(QStringLiteral("*."));
  if (star < 0) return {};
  const qsizetype end = filter.indexOf(QRegularExpression(QStringLiteral("[ )]")), star);
  return filter.mid(star + 2, end < 0 ? -1 : end - star - 2);
}

}  // namespace

Prompts::SaveChoice QtPrompts::SaveFile(QWidget* parent, const QString& caption, const QString& suggested,
                                        const QString& filters) {
  QFileDialog dialog(parent, caption);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(filters.split(QStringLiteral(";;")));
  dialog.selectFile(suggested);
  // A name typed without an extension takes the chosen type's, and the dialog
  // asks about replacing a file under that whole name, not the bare one.
  dialog.setDefaultSuffix(FirstSuffix(dialog.selectedNameFilter()));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog](const QString& filter) { dialog.setDefaultSuffix(FirstSuffix(filter)); });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return {dialog.selectedFiles().constFirst(), dialog.selectedNameFilter()};
}
