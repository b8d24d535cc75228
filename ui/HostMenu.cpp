/*
 * Three known hosts have fixed texts and a fixed place at the head of the menu, and any other
 * registered host follows under its own name. The menu text keeps the "&" that marks the choosing
 * letter, while the plain text drops it.
 */
#include "ui/HostMenu.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "word/ObjectRegistry.h"

namespace {

// Only the keyboard host sets typesIntoFocus in the table below.
struct KnownHost {
  std::string_view host;
  const char16_t* text;  // with "&" before the letter that chooses it
  bool typesIntoFocus = false;
};
// The menu's order: our own window, the office, then any window at all.
constexpr std::array<KnownHost, 3> kKnownHosts{{
    {"builtin", u"&Fenêtre Jargonix"},
    {"writer", u"&LibreOffice Writer"},
    {"keyboard", u"Une &autre fenêtre…", true},
}};

QString MenuText(const std::string& host) {
  for (const KnownHost& known : kKnownHosts)
    if (known.host == host) return QString::fromUtf16(known.text);
  // An unknown name's "&" is doubled so that Qt shows it rather than taking it as the letter that
  // chooses the item.
  return QString::fromStdString(host).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

QString HostMenuText(const std::string& host) {
  for (const KnownHost& known : kKnownHosts)
    if (known.host == host) return QString::fromUtf16(known.text).remove(QLatin1Char('&'));
  return QString::fromStdString(host);
}

bool HostTypesIntoFocus(const std::string& host) {
  return std::any_of(kKnownHosts.begin(), kKnownHosts.end(),
                     [&](const KnownHost& known) { return known.host == host && known.typesIntoFocus; });
}

std::vector<HostMenuItem> HostMenuItems(const HostRegistry& registry) {
  std::vector<std::string> order;
  const std::vector<std::string>& registered = registry.names();
  // Known hosts come first, in the table's order, but only those the registry holds, so a known
  // host left unregistered gets no item.
  for (const KnownHost& known : kKnownHosts)
    if (std::find(registered.begin(), registered.end(), known.host) != registered.end()) order.emplace_back(known.host);
  // Then the other registered hosts follow in the registry's order, and the check against order
  // makes a name listed twice appear once.
  for (const std::string& host : registered)
    if (std::find(order.begin(), order.end(), host) == order.end()) order.push_back(host);

  std::vector<HostMenuItem> items;
  for (const std::string& host : order)
    items.push_back({host, MenuText(host), HostMenuText(host), QString::fromStdString(registry.WhyUnavailable(host))});
  return items;
}
