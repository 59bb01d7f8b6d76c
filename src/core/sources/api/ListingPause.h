// A pause of a listing that a stop ends at once: long waits between requests
// must never hold up the stop button or the closing of the window.
#pragma once

#include <chrono>
#include <functional>

// Waits for the duration, looking at interrupted every few milliseconds.
// Returns false when interrupted ended the wait (also when it is true at once).
bool PauseUnless(std::chrono::milliseconds duration, const std::function<bool()>& interrupted);
