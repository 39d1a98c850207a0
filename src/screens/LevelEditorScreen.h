// The level editor screen's centring of the level, beside its entry in the screen table.
#pragma once

class CPartSelector;
// Moves the level to the middle of the grid and resets the view and the cursor around it;
// true when the parts moved.
bool CenterLevel(CPartSelector& selector);
