// The key legend's lines, one per play key, named by the current bindings.
#include "ui/Legend.h"

#include "input/Input.h"

#include <cstdio>

namespace {
constexpr int NoSecondAction = -1;

// A line of the legend: its format takes the label of Action, then the one of Second if any.
struct SLegendLine {
    int Action;
    int Second;
    const char* Format;
};

const SLegendLine LegendLines[] = {
    {ActionLeft, ActionRight, "%s / %s: walk; into a wall or a box:\n   turn in place"},
    {ActionUp, NoSecondAction, "%s: jump, or climb a one-cell step"},
    {ActionB, NoSecondAction, "%s: jump"},
    {ActionX, NoSecondAction, "%s: pick up or drop a box"},
    {ActionY, NoSecondAction, "%s (held): look around for the door"},
    {ActionUndo, NoSecondAction, "%s: undo the last action"},
    {ActionHint, NoSecondAction, "%s: a hint; again at once: play it"},
    {ActionStart, NoSecondAction, "%s: restart the level"},
    {ActionSelect, NoSecondAction, "%s: back to the stage select"},
};

// Appends a formatted piece; a text that runs out of room keeps what fitted.
void Append(char* text, size_t size, size_t& used, const char* format, const char* first, const char* second)
{
    if (used >= size)
        return;
    int length = snprintf(text + used, size - used, format, first, second);
    if (length < 0)
        return;
    used += static_cast<size_t>(length) < size - used ? static_cast<size_t>(length) : size - used - 1;
}
}

void BuildLegendText(char* text, size_t size, bool doorOutOfView)
{
    if (size == 0)
        return;
    text[0] = '\0';
    size_t used = 0;
    Append(text, size, used, "%s%s", "Keys\n", "");
    for (const SLegendLine& line : LegendLines) {
        const char* second = line.Second == NoSecondAction ? "" : ButtonLabelOf(line.Second);
        Append(text, size, used, line.Format, ButtonLabelOf(line.Action), second);
        Append(text, size, used, "%s%s", "\n", "");
    }
    // The chord first: it works on every pad and keyboard; the keyboard has its own key too.
    char chord[2 * ButtonLabelSize + 16];
    snprintf(chord, sizeof chord, "%s (held) + %s", ButtonLabelOf(ActionY), ButtonLabelOf(ActionX));
    if (KeyboardPrompts)
        Append(text, size, used, "%s or %s: these keys again\n", KeyName(LegendKey), chord);
    else
        Append(text, size, used, "%s: these keys again\n%s", chord, "");
    if (doorOutOfView)
        Append(text, size, used, "The door is out of view: hold (%s)%s\n", ButtonLabelOf(ActionY), "");
    Append(text, size, used, "\nPress (%s) to play%s", ButtonLabelOf(ActionA), "");
}

bool LegendChordHeld(const CInput& input)
{
    return input.KeyHeld[LegendKey] || (input.ActionHeld(ActionY) && input.ActionHeld(ActionX));
}
