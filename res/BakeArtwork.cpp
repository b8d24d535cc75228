// Run by the build: draws the start pictures and writes their pixels as C++
// to the file named on the command line.

#include <cstdio>
#include <fstream>
#include <iomanip>

#include "res/ArtworkDrawings.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  std::ofstream out(argv[1]);
  out << "// Made by the build from res/ArtworkDrawings.cpp: not to be edited.\n"
         "#include \"res/BakedArtwork.h\"\n\n"
         "namespace artwork::baked {\n";
  for (const auto& picture : artwork::drawings::kBaked) {
    const QImage image = picture.draw().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    out << "namespace {\nconst std::uint32_t k" << picture.name << "[] = {";
    for (int y = 0; y < image.height(); ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x)
        out << ((y * image.width() + x) % 8 ? " " : "\n    ") << "0x" << std::hex << std::setw(8) << std::setfill('0')
            << row[x] << "u,";
    }
    out << std::dec << "\n};\n}  // namespace\n"
        << "const BakedPicture " << picture.name << "{" << image.width() << ", " << image.height() << ", k"
        << picture.name << "};\n\n";
  }
  out << "}  // namespace artwork::baked\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
