#pragma once
// Every question and message box of the program, and the file dialog, go
// through here, so that a test can answer the next prompt itself.

#include <QString>
#include <QStringList>

#include "base/Seam.h"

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

  // The name typed and the type chosen: one of the `filters` exactly as
  // written there, or empty when the dialog does not say which.
  struct SaveChoice {
    QString fileName;  // empty when the user gave up
    QString filter;
  };
  // A file name to save to with the type the user chose for it. A dialog that
  // does not tell its type gives the name alone.
  virtual SaveChoice SaveFile(QWidget* parent, const QString& caption, const QString& suggested,
                              const QString& filters) {
    return {SaveFileName(parent, caption, suggested, filters), {}};
  }

  // A question whose answers are the `choices`: the index of the one chosen.
  // `escape` is the choice that changes nothing: the default button, and
  // the answer when the box is closed (Esc).
  // Where no box of its own is made, the first three choices are asked as
  // Oui / Non / Annuler.
  virtual int Choose(QWidget* parent, const QString& title, const QString& text, const QStringList& choices,
                     int escape) {
    (void)choices;
    switch (YesNoCancel(parent, title, text)) {
      case Answer::Yes:
        return 0;
      case Answer::No:
        return 1;
      case Answer::Cancel:
        break;
    }
    return escape;
  }
};

class QtPrompts final : public Prompts {
 public:
  Answer YesNoCancel(QWidget* parent, const QString& title, const QString& text) override;
  void Critical(QWidget* parent, const QString& title, const QString& text) override;
  void Warning(QWidget* parent, const QString& title, const QString& text) override;
  QString SaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                       const QString& filters) override;
  SaveChoice SaveFile(QWidget* parent, const QString& caption, const QString& suggested,
                      const QString& filters) override;
  int Choose(QWidget* parent, const QString& title, const QString& text, const QStringList& choices,
             int escape) override;
};

using Prompt = Seam<Prompts, QtPrompts>;
