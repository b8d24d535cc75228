#pragma once
// Every question and message box of the program, and the file dialog, go
// through here, so that a test can answer the next prompt itself.

#include <QString>

#include "generator/Seam.h"

class QWidget;

class Prompts {
 public:
  enum class Answer { Yes, No, Cancel };

  virtual ~Prompts() = default;
  // Oui / Non / Annuler, Oui being the default.
  virtual Answer YesNoCancel(QWidget* parent, const QString& title, const QString& text) = 0;
  // A critical message with one OK button, brought to the foreground.
  virtual void Critical(QWidget* parent, const QString& title, const QString& text) = 0;
  // A warning that something cannot be done, with one OK button.
  virtual void Warning(QWidget* parent, const QString& title, const QString& text) = 0;
  // A file name to save to, or empty when the user gave up.
  virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                               const QString& filters) = 0;
};

class QtPrompts final : public Prompts {
 public:
  Answer YesNoCancel(QWidget* parent, const QString& title, const QString& text) override;
  void Critical(QWidget* parent, const QString& title, const QString& text) override;
  void Warning(QWidget* parent, const QString& title, const QString& text) override;
  QString SaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                       const QString& filters) override;
};

using Prompt = Seam<Prompts, QtPrompts>;
