/*
 * Each thread makes one Qt call to fill its cache; destruction joins both.
 */
#include "ui/StartWarmUp.h"

#include <QFontDatabase>
#include <QImageReader>

StartWarmUp::StartWarmUp()
    : fonts_([] { QFontDatabase::families(); }), imageFormats_([] { QImageReader::supportedImageFormats(); }) {}

StartWarmUp::~StartWarmUp() {
  fonts_.join();
  imageFormats_.join();
}
