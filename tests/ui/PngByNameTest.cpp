// The windows' module reads .png files with Qt's own PNG reader at once
// (ui/PngByName.cpp): the same pictures as before, no image plugin loaded
// for them, and anything that is not a PNG still read the usual way.

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QtPlugin>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/TempFolder.h"

Q_IMPORT_PLUGIN(PngByName)

namespace {

// 3 x 2, 8-bit RGBA: red, green, blue / white, black, half-transparent yellow.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x02"
    "\x08\x06\x00\x00\x00\x9d\x74\x66\x1a\x00\x00\x00\x1a\x49\x44\x41\x54\x78\xda\x63\xf8\xcf\xc0\xf0"
    "\x1f\x0c\x19\xfe\x03\x49\x20\x60\x00\xb1\xfe\x33\x34\x00\x00\xa7\xf2\x0d\x74\x2c\x55\x9b\xdf\x00"
    "\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    83);
const QRgb kPngPixels[2][3] = {{qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 255), qRgba(0, 0, 255, 255)},
                               {qRgba(255, 255, 255, 255), qRgba(0, 0, 0, 255), qRgba(255, 255, 0, 128)}};

// 1 x 1, 24-bit: one blue pixel.
const std::string kBmp(
    "\x42\x4d\x3a\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00\x01\x00\x00\x00\x01\x00"
    "\x00\x00\x01\x00\x18\x00\x00\x00\x00\x00\x04\x00\x00\x00\x13\x0b\x00\x00\x13\x0b\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\xff\x00\x00\x00",
    58);

bool ImagePluginMapped() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find("/imageformats/") != std::string::npos) return true;
  return false;
}

void ExpectThePngsPixels(const QImage& read) {
  ASSERT_EQ(read.size(), QSize(3, 2));
  const QImage image = read.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(image.pixel(x, y), kPngPixels[y][x]) << "at " << x << "," << y;
}

struct PngRead {
  const char* how;
  std::function<QImage(const QString&)> read;
};

class PngByNameReads : public testing::TestWithParam<PngRead> {};

// As the style reads its pictures: by file name, into an image, a pixmap
// or an icon (which reads the file as it is added, for its sizes); and as a
// reader asked for the size and pixel format before the picture.
TEST_P(PngByNameReads, APngFileWithoutLoadingAnImagePlugin) {
  if (ImagePluginMapped()) GTEST_SKIP() << "an earlier test of this process loaded the image plugins";
  const TempFolder folder;
  const auto path = folder / "picture.png";
  WriteBytes(path, kPng);
  ExpectThePngsPixels(GetParam().read(QString::fromStdString(path.string())));
  EXPECT_FALSE(ImagePluginMapped());
}

INSTANTIATE_TEST_SUITE_P(Ways, PngByNameReads,
                         testing::Values(PngRead{"Image", [](const QString& path) { return QImage(path); }},
                                         PngRead{"Pixmap", [](const QString& path) { return QPixmap(path).toImage(); }},
                                         PngRead{"ReaderAskedFirst",
                                                 [](const QString& path) {
                                                   QImageReader reader(path);
                                                   if (reader.size() != QSize(3, 2) ||
                                                       reader.imageFormat() != QImage::Format_ARGB32)
                                                     return QImage();
                                                   return reader.read();
                                                 }},
                                         PngRead{"Icon",
                                                 [](const QString& path) {
                                                   QIcon icon;
                                                   icon.addFile(path);
                                                   if (icon.availableSizes() != QList<QSize>{QSize(3, 2)})
                                                     return QImage();
                                                   return icon.pixmap(QSize(3, 2)).toImage();
                                                 }}),
                         [](const testing::TestParamInfo<PngRead>& instance) {
                           return std::string(instance.param.how);
                         });

struct OtherFile {
  const char* what;
  const char* name;
  std::string bytes;
  QSize size;  // (0, 0): not readable
};

class PngByNameLeaves : public testing::TestWithParam<OtherFile> {};

TEST_P(PngByNameLeaves, OtherFilesToQt) {
  const OtherFile& file = GetParam();
  const TempFolder folder;
  const auto path = folder / file.name;
  WriteBytes(path, file.bytes);
  const QImage image(QString::fromStdString(path.string()));
  EXPECT_EQ(image.size(), file.size);
  if (!image.isNull()) {
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
  }
}

INSTANTIATE_TEST_SUITE_P(Files, PngByNameLeaves,
                         testing::Values(OtherFile{"BmpNamedPng", "picture.png", kBmp, QSize(1, 1)},
                                         OtherFile{"Bmp", "picture.bmp", kBmp, QSize(1, 1)},
                                         OtherFile{"TruncatedPng", "picture.png", kPng.substr(0, 40), QSize(0, 0)},
                                         OtherFile{"PngSignatureOnly", "picture.png", kPng.substr(0, 8), QSize(0, 0)},
                                         OtherFile{"Empty", "picture.png", std::string(), QSize(0, 0)}),
                         [](const testing::TestParamInfo<OtherFile>& instance) {
                           return std::string(instance.param.what);
                         });

// The plugin only reads: a .png is still written by Qt's own writer.
TEST(PngByName, LeavesWritingToQt) {
  const TempFolder folder;
  const QString path = QString::fromStdString((folder / "written.png").string());
  QImage image(4, 3, QImage::Format_ARGB32);
  image.fill(qRgba(10, 20, 30, 200));
  ASSERT_TRUE(image.save(path));
  EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_ARGB32), image);
}

}  // namespace
