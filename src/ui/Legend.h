// The key legend of the play screen: its lines by the player's current bindings.
#pragma once

#include <cstddef>

// The legend's own key on the keyboard. Every pad has each button in use in play, so there it
// opens on a chord that does nothing else: pick up while look around is held (LegendChordHeld).
constexpr int LegendKey = 282;  // F1
constexpr int LegendTextSize = 1024;

// Writes the legend, a line per play key with the labels ButtonLabelOf gives, into text; with
// doorOutOfView a line says that the door is out of view and which key looks for it.
void BuildLegendText(char* text, size_t size, bool doorOutOfView);

class CInput;
// The legend is asked for: its key, or pick up with look around held (which scrolls the view,
// so a pick-up does nothing then).
bool LegendChordHeld(const CInput& input);
