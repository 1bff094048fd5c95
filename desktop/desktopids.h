#pragma once

// The names under which the desktop knows the program: the desktop entry and
// AppStream ids and the icon name (packaging/ installs them).
namespace DesktopIds {
inline constexpr char AppId[] = "fr.korrivanto.Korrivanto";
} // namespace DesktopIds
