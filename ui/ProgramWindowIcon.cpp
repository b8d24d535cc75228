#include "ui/ProgramWindowIcon.h"

#include <QGuiApplication>

#include "res/Artwork.h"

QIcon ProgramWindowIcon() {
  QIcon icon = QGuiApplication::windowIcon();
  if (!icon.isNull()) return icon;
  // The name the desktop entry gives (Icon=word-jargonix). An icon the theme
  // names but has no picture for is no icon.
  icon = QIcon::fromTheme(QStringLiteral("word-jargonix"));
  if (icon.isNull() || icon.availableSizes().isEmpty()) icon = artwork::ProgramIcon();
  QGuiApplication::setWindowIcon(icon);
  return icon;
}
