// The key legend of the play screen: its lines by the player's current bindings.
#pragma once

#include <cstddef>

// The legend's own key on the keyboard; the handheld shows it when a pack's first level starts.
constexpr int LegendKey = 282;  // F1
constexpr int LegendTextSize = 1024;

// Writes the legend, a line per play key with the labels ButtonLabelOf gives, into text; with
// doorOutOfView a line says that the door is out of view and which key looks for it.
void BuildLegendText(char* text, size_t size, bool doorOutOfView);
