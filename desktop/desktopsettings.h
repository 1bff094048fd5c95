#pragma once

// Settings keys of the desktop integration (config.ini, see README).
namespace DesktopSettings {
// "on" (default) or "off": the sound of offers, messages and calls to handle.
inline constexpr char OfferSound[] = "offer_sound";
} // namespace DesktopSettings
