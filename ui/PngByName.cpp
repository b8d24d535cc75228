// A picture whose file name ends in .png is read by Qt's own PNG reader at
// once. Without this, the first such picture (the style's own, in the main
// window's menu bar and group box) makes Qt load every image format plugin
// installed, each asked in turn whether it reads PNG, before it turns to the
// PNG reader it carries itself: 1 to 5 ms of the start, depending on how many
// plugins the desktop has. This plugin answers for the ".png" name only, and
// only for data that begins as a PNG does; anything else goes Qt's usual way.
// Linked into the windows' module and brought in by Q_IMPORT_PLUGIN.

#define QT_STATICPLUGIN
#include <QImage>
#include <QImageIOPlugin>
#include <QImageReader>
#include <QVariant>
#include <memory>
#include <type_traits>

namespace {

// Set while Qt's reader reads for us: it asks the plugins again, and this
// one must then let it use its own.
thread_local bool tReadingForPngByName = false;

bool StartsAsPng(QIODevice* device) {
  static const QByteArray kSignature = QByteArrayLiteral("\x89PNG\r\n\x1a\n");
  return device->peek(kSignature.size()) == kSignature;
}

// Qt's reader on the same device, asked for the picture and for what a
// reader may want to know first (its size, its pixel format).
class PngHandler final : public QImageIOHandler {
 public:
  bool canRead() const override {
    if (!device() || !StartsAsPng(device())) return false;
    setFormat("png");
    return true;
  }

  bool read(QImage* image) override {
    return AskQtsReader([image](QImageReader& reader) { return reader.read(image); });
  }

  bool supportsOption(ImageOption option) const override { return option == Size || option == ImageFormat; }

  QVariant option(ImageOption option) const override {
    if (option == Size) return AskQtsReader([](QImageReader& reader) { return QVariant(reader.size()); });
    if (option == ImageFormat)
      return AskQtsReader([](QImageReader& reader) { return QVariant(int(reader.imageFormat())); });
    return {};
  }

 private:
  template <typename Question>
  std::invoke_result_t<Question, QImageReader&> AskQtsReader(Question question) const {
    if (!reader_) {
      reader_ = std::make_unique<QImageReader>(device(), "png");
      reader_->setAutoDetectImageFormat(false);
    }
    tReadingForPngByName = true;
    const auto answer = question(*reader_);
    tReadingForPngByName = false;
    return answer;
  }

  mutable std::unique_ptr<QImageReader> reader_;
};

}  // namespace

class PngByName final : public QImageIOPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "PngByName.json")

 public:
  Capabilities capabilities(QIODevice* device, const QByteArray& format) const override {
    if (tReadingForPngByName || format != "png") return {};
    if (device && (!device->isReadable() || !StartsAsPng(device))) return {};
    return CanRead;
  }

  QImageIOHandler* create(QIODevice* device, const QByteArray& format) const override {
    auto* handler = new PngHandler;
    handler->setDevice(device);
    handler->setFormat(format);
    return handler;
  }
};

#include "PngByName.moc"
