// The program's pop-up menu as the tests expect it, written out once apart from app/: one entry,
// "Quit", which hands the menu callback its value.
#pragma once

namespace menu_model {

// As the user reads it.
inline constexpr char kQuitLabel[] = "Quit";
constexpr int kQuitValue = 1;

} // namespace menu_model
