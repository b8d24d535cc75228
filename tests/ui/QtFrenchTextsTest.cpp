// Qt's own texts in French: the standard buttons and the text boxes' context
// menu, which the user meets in every dialog of the program.

#include "ui/QtFrenchTexts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>

TEST(QtFrenchTexts, TheStandardButtonsSpeakFrench) {
  ASSERT_TRUE(InstallQtFrenchTexts(*QCoreApplication::instance()))
      << "Qt's French translations are missing: install qt6-translations-l10n";
  QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
  EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("Enregistrer"));
  EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Annuler"));
}
