#pragma once
// Answers the program's prompts in place of the user, in the order a test
// chose, and records what was asked. An unexpected prompt is a failure.

#include <gtest/gtest.h>

#include <QStringList>
#include <deque>

#include "prompts/Prompts.h"

class ScriptedPrompts final : public Prompts {
 public:
  std::deque<Answer> answers;
  std::deque<int> choices;  // the index chosen at each Choose()
  std::deque<QString> fileNames;
  std::deque<QString> filters;  // the type chosen with each file name; none when empty
  QStringList asked;            // "title|text" of each prompt, in order

  Answer YesNoCancel(QWidget*, const QString& title, const QString& text) override {
    asked << title + "|" + text;
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected question: " << text.toStdString();
      return Answer::Cancel;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void Critical(QWidget*, const QString& title, const QString& text) override { asked << title + "|" + text; }
  void Warning(QWidget*, const QString& title, const QString& text) override { asked << title + "|" + text; }
  QString SaveFileName(QWidget*, const QString& caption, const QString&, const QString&) override {
    asked << "save|" + caption;
    if (fileNames.empty()) return {};
    const QString name = fileNames.front();
    fileNames.pop_front();
    return name;
  }
  int Choose(QWidget*, const QString& title, const QString& text, const QStringList& buttons, int escape) override {
    asked << title + "|" + text + "|" + buttons.join(QStringLiteral(" / "));
    if (choices.empty()) {
      ADD_FAILURE() << "unexpected question: " << text.toStdString();
      return escape;
    }
    const int choice = choices.front();
    choices.pop_front();
    return choice;
  }
  SaveChoice SaveFile(QWidget* parent, const QString& caption, const QString& suggested,
                      const QString& filterList) override {
    SaveChoice choice{SaveFileName(parent, caption, suggested, filterList), {}};
    if (!filters.empty()) {
      choice.filter = filters.front();
      filters.pop_front();
    }
    return choice;
  }
};
