#pragma once
// The system's reason for a failed file operation, in French, for the
// messages the user reads (UTF-8). The usual reasons have texts of our own;
// any other falls back to the C library's text.

#include <string>

std::string SystemReason(int error);

// The reason given for a path that exists but is neither a file nor a
// folder: a pipe, a device, a socket.
std::string NotARegularFileReason();
