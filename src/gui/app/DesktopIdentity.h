#pragma once
// How the desktop knows the editor: the application name (the class of its
// windows, StartupWMClass in the desktop entry), the desktop entry's name and
// the window icon (the installed theme's, else the one built into the program,
// so that a program run from its build or a portable folder has it too).

namespace vexa::gui {

inline constexpr const char* kApplicationName = "VexaEditor";
inline constexpr const char* kDesktopFileName = "jp.chimewell.VexaEditor";

// Call once the QApplication exists and before the first window is made.
void SetDesktopIdentity();

}  // namespace vexa::gui
