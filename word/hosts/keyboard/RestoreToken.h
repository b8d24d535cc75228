#pragma once
// The remote-desktop portal's restore token: what the desktop gives back
// once the user allowed our keyboard, so that the next sessions start
// without asking again. Kept in a small file of its own beside the lists
// (kRestoreTokenFile), readable by the user alone, and read with tolerance:
// a file missing, empty, too long or holding anything but a token is no
// token, and the desktop simply asks again.

#include <filesystem>
#include <string>

inline constexpr const char* kRestoreTokenFile = "portail-bureau.jeton";

// The token kept in `file`; "" when there is none worth offering.
std::string ReadRestoreToken(const std::filesystem::path& file);
// Replaces the kept token, atomically, the file readable by its owner
// alone. False when it could not be written (the desktop will ask again).
bool KeepRestoreToken(const std::filesystem::path& file, const std::string& token);
// The desktop no longer takes it: removed, so that it is not offered again.
void ForgetRestoreToken(const std::filesystem::path& file);
