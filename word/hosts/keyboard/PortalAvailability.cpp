/*
 * Reads the portal's AvailableDeviceTypes property in one blocking D-Bus call and tests its
 * keyboard bit; the session-bus answer is worked out once and then kept.
 */
#include "word/hosts/keyboard/PortalAvailability.h"

#include <QDBusMessage>
#include <QDBusVariant>

namespace portal {

bool OffersKeyboard(const QDBusConnection& bus, std::chrono::milliseconds patience) {
  if (!bus.isConnected()) return false;
  QDBusMessage get =
      QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                     QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get << QString::fromLatin1(kRemoteDesktop) << QStringLiteral("AvailableDeviceTypes");
  const QDBusMessage answer = bus.call(get, QDBus::Block, static_cast<int>(patience.count()));
  // An error reply, a timeout past `patience` or a reply with no arguments all count as no
  // keyboard.
  if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) return false;
  const QVariant types = answer.arguments().constFirst().value<QDBusVariant>().variant();
  bool isNumber = false;
  // A value that is not a number gives false; otherwise, for example, bits 3 has the keyboard bit
  // and gives true, while bits 2 gives false.
  const uint bits = types.toUInt(&isNumber);
  return isNumber && (bits & kKeyboard) != 0;
}

}  // namespace portal

bool PortalOffersKeyboard() {
  // Function-local static: only the first call waits, up to one second, and later calls get the
  // same answer even if a portal appears afterwards.
  static const bool offers = portal::OffersKeyboard(QDBusConnection::sessionBus(), std::chrono::milliseconds(1000));
  return offers;
}
