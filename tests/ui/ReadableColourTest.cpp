// The windows' colours in light and dark colour schemes: kept as they are
// where they read well, made readable, hue kept, where they would not.

#include <gtest/gtest.h>

#include <QColor>

#include "ui/ReadableColour.h"

namespace {

const QColor kLightWindow(239, 239, 239);  // Fusion's light scheme
const QColor kClassicGrey(212, 208, 200);  // the classic Windows scheme
const QColor kDarkWindow(53, 53, 53);      // a common dark scheme
const QColor kDarkerWindow(34, 32, 32);
const QColor kBlue(0, 0, 255), kBlack(0, 0, 0), kRed(190, 0, 0), kAmber(150, 80, 0);

TEST(ReadableColour, ContrastAsWcagMeasuresIt) {
  EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(kBlue, Qt::white), 8.59, 0.01);
  EXPECT_NEAR(ContrastRatio(QColor(119, 119, 119), Qt::white), 4.48, 0.01);
}

TEST(ReadableColour, KeptOnLightGroundsMadeReadableOnDarkOnes) {
  for (const QColor& ground : {kLightWindow, QColor(Qt::white)})
    for (const QColor& wanted : {kBlue, kBlack, kRed, kAmber})
      EXPECT_EQ(ReadableOn(wanted, ground), wanted)
          << wanted.name().toStdString() << " on " << ground.name().toStdString();
  // The classic scheme's grey: the link's colours as they were; the edit
  // dialog's red and amber (4.2:1 there) a little darker.
  for (const QColor& wanted : {kBlue, kBlack}) EXPECT_EQ(ReadableOn(wanted, kClassicGrey), wanted);
  for (const QColor& wanted : {kRed, kAmber}) {
    const QColor readable = ReadableOn(wanted, kClassicGrey);
    EXPECT_GE(ContrastRatio(readable, kClassicGrey), kTextContrast);
    EXPECT_LT(readable.lightness(), wanted.lightness());
  }

  for (const QColor& ground : {kDarkWindow, kDarkerWindow, QColor(Qt::black)}) {
    for (const QColor& wanted : {kBlue, kBlack, kRed, kAmber}) {
      SCOPED_TRACE(wanted.name().toStdString() + " on " + ground.name().toStdString());
      const QColor readable = ReadableOn(wanted, ground);
      EXPECT_GE(ContrastRatio(readable, ground), kTextContrast);
      if (wanted != kBlack) {
        EXPECT_NEAR(readable.hslHue(), wanted.hslHue(), 3) << "the same hue";
      }
      EXPECT_GT(readable.lightness(), wanted.lightness()) << "lighter on a dark ground";
    }
  }
}

// The current list against the others: moved apart only where the scheme
// puts them too close (a dark one, 1.07:1), the text readable on both.
TEST(ReadableColour, ListsKeptApart) {
  struct Case {
    const char* name;
    QColor others, current, text;
    bool kept;
  };
  const Case cases[] = {
      {"light", kLightWindow.darker(112), Qt::white, Qt::black, true},
      {"dark, already apart", QColor(30, 28, 28), QColor(61, 61, 61), Qt::white, true},
      {"dark, too close", kDarkWindow.darker(112), QColor(42, 42, 42), Qt::white, false},
      {"dark, the same", QColor(42, 42, 42), QColor(42, 42, 42), QColor(230, 230, 230), false},
      {"light, the same", Qt::white, Qt::white, Qt::black, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QColor apart = ApartFrom(c.others, c.current, 1.4, c.text);
    if (c.kept) {
      EXPECT_EQ(apart, c.others);
    }
    EXPECT_GE(ContrastRatio(apart, c.current), 1.4);
    EXPECT_GE(ContrastRatio(c.text, apart), kTextContrast);
  }
}

}  // namespace
