#pragma once
// Where Wayland lets no program pick a window, the user clicks the window
// to type into while the main window counts down: the keys then go to
// whichever window has the keyboard. Shared by the ways of typing there.

#include <chrono>
#include <string>

// How long the user has to click the window, shown second by second.
inline constexpr auto kClickCountdown = std::chrono::seconds(3);

// What the main window shows until `end`.
inline std::string CountdownNotice(std::chrono::steady_clock::time_point end) {
  const auto left = end - std::chrono::steady_clock::now();
  // Whole seconds, rounded up: 3, 2, 1, never 0 while it runs.
  const auto seconds = std::chrono::ceil<std::chrono::seconds>(left).count();
  return "Cliquez dans la fenêtre où taper — début dans " + std::to_string(seconds < 1 ? 1 : seconds) + " s";
}
