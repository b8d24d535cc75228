#pragma once
// The items of the menu "Traitement de texte": the document hosts the program
// registered, under the names the user knows them by, in the menu's order,
// each with what keeps it from working here. Built from the registry, so that
// a host registers itself into the menu.

#include <QString>
#include <string>
#include <vector>

class HostRegistry;

struct HostMenuItem {
  std::string host;  // its name in the registry and for --host
  QString menuText;  // with "&" before the letter that chooses it
  QString text;      // as said elsewhere
  QString whyNot;    // empty when it can work here
};

// Known hosts first, in the menu's order, then any other registered host
// under its own name.
std::vector<HostMenuItem> HostMenuItems(const HostRegistry& registry);

// Whether the host types into a window of another program, the one with the
// keyboard: Go must leave that window in front, however the host was chosen.
bool HostTypesIntoFocus(const std::string& host);

// The menu's text for a host.
QString HostMenuText(const std::string& host);
