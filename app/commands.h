// The two commands that end the program: the Up key and the menu's "Quit" entry.
#pragma once

// The entry value of "Quit" in the pop-up menu.
constexpr int kQuitMenuValue = 1;

// Special-key callback: Up ends the program with status 0; every other key is ignored.
void special(int key, int x, int y);

// Menu callback: "Quit" ends the program with status 0; any other value is ignored.
void menu(int value);
