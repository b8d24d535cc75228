#include "res/ArtworkDrawings.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace artwork::drawings {
namespace {

// `width` x `height` for the windows, drawn at `scale` pixels to each of
// those: the drawing code works in the picture's own units whatever the scale.
template <class Draw>
QImage Paint(int width, int height, qreal scale, Draw draw, QColor background = Qt::transparent) {
  // As a pixmap would be: opaque when its ground is.
  QImage image(qCeil(width * scale), qCeil(height * scale),
               background.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(background);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  painter.end();
  return image;
}

QImage SpeakerWith(bool crossed, qreal scale, QColor ink) {
  return Paint(29, 29, scale, [crossed, ink](QPainter& p) {
    p.setPen(QPen(ink, 1.2));
    // Dark grey under black lines; a shade of the ink under any other.
    p.setBrush(ink == Qt::black ? QColor(70, 70, 70) : ink.darker(160));
    QPainterPath body;
    body.moveTo(4, 11);
    body.lineTo(9, 11);
    body.lineTo(16, 5);
    body.lineTo(16, 24);
    body.lineTo(9, 18);
    body.lineTo(4, 18);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(13, 9, 8, 11), -60 * 16, 120 * 16);
    p.drawArc(QRectF(13, 6, 12, 17), -60 * 16, 120 * 16);
    if (crossed) {
      p.setPen(QPen(QColor(220, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(4, 4), QPointF(25, 25));
      p.drawLine(QPointF(25, 4), QPointF(4, 25));
    }
  });
}

QImage Card(int width, int height, qreal scale, QColor from, QColor to, QColor stripe) {
  return Paint(width, height, scale, [=](QPainter& p) {
    QLinearGradient face(0, 0, width, height);
    face.setColorAt(0, from);
    face.setColorAt(1, to);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 190, 90));  // the chip
    p.drawRoundedRect(QRectF(width * 0.12, height * 0.3, width * 0.2, height * 0.28), 1.5, 1.5);
    p.setBrush(stripe);
    p.drawEllipse(QRectF(width * 0.55, height * 0.55, height * 0.35, height * 0.35));
    p.setBrush(stripe.lighter(150));
    p.drawEllipse(QRectF(width * 0.55 + height * 0.2, height * 0.55, height * 0.35, height * 0.35));
  });
}

}  // namespace

QImage Lizard(qreal scale) {
  return Paint(123, 82, scale, [](QPainter& p) {
    // Sky and sand.
    QLinearGradient sky(0, 0, 0, 82);
    sky.setColorAt(0, QColor(120, 190, 240));
    sky.setColorAt(1, QColor(200, 235, 255));
    p.fillRect(0, 0, 123, 60, sky);
    p.fillRect(0, 58, 123, 24, QColor(238, 214, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 60));
    p.drawEllipse(QPointF(108, 12), 8, 8);
    // The umbrella: pole and striped canopy.
    p.setPen(QPen(QColor(110, 80, 50), 2));
    p.drawLine(QPointF(40, 14), QPointF(46, 74));
    for (int i = 0; i < 6; ++i) {
      QPainterPath slice;
      slice.moveTo(40, 14);
      slice.arcTo(QRectF(10, 2, 60, 26), 180 - i * 30, -30);
      slice.closeSubpath();
      p.setPen(Qt::NoPen);
      p.setBrush(i % 2 ? QColor(250, 250, 250) : QColor(220, 40, 40));
      p.drawPath(slice);
    }
    // The deck chair: frame and canvas.
    p.setPen(QPen(QColor(120, 85, 45), 2));
    p.drawLine(QPointF(58, 74), QPointF(92, 42));
    p.drawLine(QPointF(66, 74), QPointF(78, 58));
    p.drawLine(QPointF(90, 74), QPointF(74, 56));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 110, 200));
    QPainterPath canvas;
    canvas.moveTo(62, 66);
    canvas.lineTo(90, 40);
    canvas.lineTo(95, 45);
    canvas.lineTo(70, 70);
    canvas.closeSubpath();
    p.drawPath(canvas);
    // The lizard, lounging along the canvas, tail hanging down.
    p.setBrush(QColor(70, 160, 60));
    p.setPen(QPen(QColor(30, 90, 30), 1));
    QPainterPath lizard;
    lizard.moveTo(66, 64);
    lizard.cubicTo(72, 56, 80, 50, 88, 44);
    lizard.cubicTo(91, 41, 96, 40, 97, 43);
    lizard.cubicTo(98, 46, 94, 48, 90, 49);
    lizard.cubicTo(82, 55, 76, 62, 70, 68);
    lizard.cubicTo(66, 72, 60, 78, 54, 79);
    lizard.cubicTo(60, 75, 64, 70, 66, 64);
    p.drawPath(lizard);
    p.drawLine(QPointF(80, 52), QPointF(84, 58));  // a leg over the armrest
    p.drawLine(QPointF(74, 58), QPointF(71, 52));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);  // sunglasses
    p.drawEllipse(QPointF(94, 43), 2.2, 1.6);
    // A drink on the sand.
    p.setBrush(QColor(255, 160, 40));
    p.drawRect(QRectF(100, 66, 5, 8));
    p.setPen(QPen(Qt::darkGray, 1));
    p.drawLine(QPointF(104, 66), QPointF(107, 61));
  });
}

QImage PlayGlyph(qreal scale, QColor ink) {
  return Paint(16, 16, scale, [ink](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(13, 8), QPointF(4, 14)}));
  });
}

QImage PauseGlyph(qreal scale, QColor ink) {
  return Paint(16, 16, scale, [ink](QPainter& p) {
    p.fillRect(QRectF(4, 3, 3, 10), ink);
    p.fillRect(QRectF(9, 3, 3, 10), ink);
  });
}

QImage StopGlyph(qreal scale, QColor ink) {
  return Paint(16, 16, scale, [ink](QPainter& p) { p.fillRect(QRectF(3, 3, 10, 10), ink); });
}

QImage Speaker(qreal scale, QColor ink) { return SpeakerWith(false, scale, ink); }
QImage SpeakerCrossed(qreal scale, QColor ink) { return SpeakerWith(true, scale, ink); }

QImage ProgramIcon(qreal scale) {
  return Paint(32, 32, scale, [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 4, 4);
    p.setPen(QPen(QColor(255, 255, 0), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(5, 8), QPointF(10, 25), QPointF(16, 12), QPointF(22, 25), QPointF(27, 8)}));
  });
}

QImage TitleBanner(qreal scale) {
  return Paint(
      350, 250, scale,
      [scale](QPainter& p) {
        QLinearGradient glow(0, 0, 0, 250);
        glow.setColorAt(0, QColor(0, 0, 90));
        glow.setColorAt(1, Qt::black);
        p.fillRect(0, 0, 350, 250, glow);
        p.setPen(QColor(255, 255, 255, 40));
        QFont small(QStringLiteral("DejaVu Serif"), 9);
        p.setFont(small);
        const char* words[] = {"synergie",      "conjoncture",  "problématique", "managériale",
                               "envisageables", "structurelle", "considérant",   "néanmoins"};
        for (int i = 0; i < 16; ++i)
          p.drawText(QPointF(10 + (i * 83) % 300, 20 + i * 14), QString::fromUtf8(words[i % 8]));
        p.setPen(QColor(255, 215, 0));
        QFont title(QStringLiteral("DejaVu Serif"), 30, QFont::Bold);
        p.setFont(title);
        p.drawText(QRectF(0, 120, 350, 50), Qt::AlignCenter, QStringLiteral("Word Jargonix"));
        p.setPen(QColor(200, 200, 255));
        QFont line(QStringLiteral("DejaVu Sans"), 10, QFont::Normal, true);
        p.setFont(line);
        p.drawText(QRectF(0, 175, 350, 30), Qt::AlignCenter, QString::fromUtf8("le pipeau qui s'écrit tout seul"));
        p.drawImage(QPointF(113, 12), Lizard(scale));
      },
      Qt::black);
}

QImage CardLogo(qreal scale) {
  return Card(41, 24, scale, QColor(30, 80, 160), QColor(20, 40, 100), QColor(240, 160, 30));
}
QImage SmallCardLogo(qreal scale) {
  return Card(34, 21, scale, QColor(30, 130, 90), QColor(15, 80, 50), QColor(230, 60, 50));
}

}  // namespace artwork::drawings
