#pragma once
// Whether the desktop's remote-desktop portal (GNOME, KDE Plasma: the
// org.freedesktop.portal.RemoteDesktop interface of the session bus's
// org.freedesktop.portal.Desktop) offers a keyboard. Through Qt D-Bus,
// which Qt's platform plugins load anyway: asking costs no library.

#include <QDBusConnection>
#include <chrono>

namespace portal {

inline constexpr const char* kService = "org.freedesktop.portal.Desktop";
inline constexpr const char* kPath = "/org/freedesktop/portal/desktop";
inline constexpr const char* kRemoteDesktop = "org.freedesktop.portal.RemoteDesktop";
inline constexpr const char* kRequest = "org.freedesktop.portal.Request";
inline constexpr const char* kSession = "org.freedesktop.portal.Session";
// The device types of AvailableDeviceTypes and SelectDevices' "types".
inline constexpr unsigned kKeyboard = 1;

// One property read on `bus`, waiting at most `patience` (a portal started
// by the bus at the first call takes a moment; a bus without one answers
// at once).
bool OffersKeyboard(const QDBusConnection& bus, std::chrono::milliseconds patience);

}  // namespace portal

// On the session bus, asked once and remembered: cheap enough for a menu.
bool PortalOffersKeyboard();
