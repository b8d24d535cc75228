#pragma once
// The Windows-1252 text of the program as QString and back, for the windows
// and the document hosts. Kept apart from Cp1252.h so that what does without
// Qt (the print mode) does not load it.

#include <optional>
#include <string>
#include <string_view>

class QString;

namespace cp1252 {

QString ToQString(std::string_view text);
// Nothing when the text holds a character that Windows-1252 cannot store.
std::optional<std::string> FromQString(const QString& text);
bool CanEncode(const QString& text);

}  // namespace cp1252
