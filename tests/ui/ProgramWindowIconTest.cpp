// The program's icon: at every size the install gives the icon theme, and
// the theme's own when the package put it there.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QWidget>
#include <filesystem>
#include <vector>

#include "res/Artwork.h"
#include "tests/support/TempFolder.h"
#include "ui/ProgramWindowIcon.h"

namespace {

namespace fs = std::filesystem;

const std::vector<int> kSizes{JARGONIX_ICON_SIZES};

class ProgramWindowIconTest : public ::testing::Test {
 protected:
  TempFolder themes;
  const QStringList searchPaths = QIcon::themeSearchPaths();
  const QString themeName = QIcon::themeName();

  void SetUp() override {
    // Only the test's own themes: not an icon the machine may have installed.
    QIcon::setThemeSearchPaths({QString::fromStdString(themes.path().string())});
    QIcon::setThemeName(QStringLiteral("hicolor"));
  }
  void TearDown() override {
    QGuiApplication::setWindowIcon(QIcon());
    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
  }

  // A hicolor theme as an install makes it, with these pictures of the icon.
  void InstallTheme(const std::vector<std::pair<std::string, fs::path>>& pictures) {
    std::string directories, sections;
    for (const auto& [folder, picture] : pictures) {
      fs::create_directories(themes / "hicolor" / folder / "apps");
      fs::copy_file(picture, themes / "hicolor" / folder / "apps" / picture.filename());
      directories += (directories.empty() ? "" : ",") + folder + "/apps";
      sections += folder == "scalable"
                      ? "[scalable/apps]\nSize=16\nMinSize=8\nMaxSize=512\nType=Scalable\n\n"
                      : "[" + folder + "/apps]\nSize=" + folder.substr(0, folder.find('x')) + "\nType=Fixed\n\n";
    }
    WriteBytes(themes / "hicolor" / "index.theme",
               "[Icon Theme]\nName=Hicolor\nDirectories=" + directories + "\n\n" + sections);
  }
};

TEST_F(ProgramWindowIconTest, DrawnAtEverySizeOfTheThemeWhenTheThemeHasNone) {
  const QIcon icon = ProgramWindowIcon();
  std::vector<int> sizes;
  for (const QSize& size : icon.availableSizes()) sizes.push_back(size.width());
  EXPECT_EQ(sizes, kSizes);
  for (const int size : kSizes) {
    const QImage picture = icon.pixmap(QSize(size, size), 1.0).toImage();
    EXPECT_EQ(picture.size(), QSize(size, size));
    // The dark blue tile, at every size.
    EXPECT_EQ(picture.pixelColor(size / 8, size / 2), QColor(0, 0, 128)) << size;
  }
}

TEST_F(ProgramWindowIconTest, EveryWindowWearsEverySizeOnceTheMainWindowIsPainted) {
  QGuiApplication::setWindowIcon(artwork::StartIcon());
  QWidget main;
  WearProgramIconOncePainted(main);
  // As the main window takes the about window's icon at its load.
  QWidget tookItsOwn;
  tookItsOwn.setWindowIcon(QWidget().windowIcon());
  const auto sizesWorn = [] {
    std::vector<int> sizes;
    for (const QSize& size : QWidget().windowIcon().availableSizes()) sizes.push_back(size.width());
    return sizes;
  };
  QCoreApplication::processEvents();
  EXPECT_EQ(sizesWorn(), std::vector<int>{32}) << "the start's";
  main.show();
  for (int turn = 0; turn < 100 && sizesWorn() != kSizes; ++turn) QCoreApplication::processEvents();
  EXPECT_EQ(sizesWorn(), kSizes);
  EXPECT_EQ(tookItsOwn.windowIcon().availableSizes().size(), kSizes.size());
  EXPECT_EQ(main.windowIcon().cacheKey(), QGuiApplication::windowIcon().cacheKey());
}

TEST_F(ProgramWindowIconTest, TheThemesOwnWhenInstalled) {
  // What the package installs: the SVG, and the PNGs the build rendered.
  std::vector<std::pair<std::string, fs::path>> installed{
      {"scalable", fs::path(JARGONIX_DATA_SOURCE_DIR) / "word-jargonix.svg"}};
  std::vector<int> rendered;
  for (const int size : kSizes) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const fs::path png = fs::path(JARGONIX_DATA_BINARY_DIR) / "icons" / folder / "word-jargonix.png";
    if (fs::exists(png)) installed.emplace_back(folder, png), rendered.push_back(size);
  }
  // And a theme that draws it its own way, at one size.
  TempFolder red;
  QImage drawn(48, 48, QImage::Format_ARGB32);
  drawn.fill(Qt::red);
  ASSERT_TRUE(drawn.save(QString::fromStdString((red / "word-jargonix.png").string())));

  struct Case {
    const char* name;
    std::vector<std::pair<std::string, fs::path>> pictures;
  };
  for (const Case& theme : {Case{"installed", installed}, Case{"its own", {{"48x48", red / "word-jargonix.png"}}}}) {
    SCOPED_TRACE(theme.name);
    fs::remove_all(themes / "hicolor");
    InstallTheme(theme.pictures);
    // Read again: Qt keeps what it found under a theme until the theme changes.
    QIcon::setThemeName(QStringLiteral("hicolor"));
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths());

    const QIcon icon = ProgramWindowIcon();
    EXPECT_EQ(icon.name(), "word-jargonix") << "from the theme";
    const QList<QSize> sizes = icon.availableSizes();
    if (theme.pictures.size() == 1) {
      EXPECT_EQ(icon.pixmap(QSize(48, 48), 1.0).toImage().pixelColor(24, 24), QColor(Qt::red));
      continue;
    }
    for (const int size : rendered) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    EXPECT_EQ(icon.pixmap(QSize(256, 256), 1.0).size(), QSize(256, 256)) << "the SVG, or its largest PNG";
  }
}

}  // namespace
