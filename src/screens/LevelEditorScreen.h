// The level editor screen.
#pragma once

// A test play was started: on the next entry the editor reads its level back from ./temp.lev.
extern bool ReturnFromTestPlay;

void LevelEditorScreen();

class CPartSelector;
// Moves the level to the middle of the grid and resets the view and the cursor around it;
// true when the parts moved.
bool CenterLevel(CPartSelector& selector);
