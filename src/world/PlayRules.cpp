// Input tick and the solved test of a level in play.
#include "world/PlayRules.h"

#include "world/PartList.h"
#include "world/Player.h"
#include "world/ViewPort.h"

namespace {
// A box still moving or with moves queued. Such a box is never at rest, so the awake parts hold
// them all; the first one found answers.
bool AnyBoxBusy(const CWorldPartList& list)
{
    for (int i = list.NextAwake(0); i < list.ItemCount; i = list.NextAwake(i + 1)) {
        const CWorldPart* part = list.Items[i];
        if (part->Type == TypeBox && (part->IsMoving || part->MoveQueueLength > 0))
            return true;
    }
    return false;
}
}

bool ActionGateOpen(const CWorldPartList& list, const CPlayer* player)
{
    // The player first: while it walks, which is most frames of play, the boxes need no look.
    return player && !player->IsMoving && !AnyBoxBusy(list);
}

bool ActionOfLetter(char letter, PlayAction& action)
{
    for (int i = 0; i < PlayActionKindCount; ++i)
        if (letter == PlayActionLetters[i]) {
            action = static_cast<PlayAction>(i);
            return true;
        }
    return false;
}

SPlayInput ActionInput(PlayAction action)
{
    SPlayInput input = {};
    input.Left = action == PlayWalkLeft;
    input.Right = action == PlayWalkRight;
    input.Jump = action == PlayJump;
    input.PickUp = action == PlayPickUpOrDrop;
    return input;
}

bool ActionInput(char letter, SPlayInput& input)
{
    PlayAction action;
    if (!ActionOfLetter(letter, action)) {
        input = SPlayInput();
        return false;
    }
    input = ActionInput(action);
    return true;
}

TickOutcome CPlayTick::Run(CWorldPartList& list, CViewPort& view, CPlayer* player, const SPlayInput& input)
{
    const int step = 2 * ScaleFactor;
    if (input.LookAround) {
        if (input.Left)
            view.Scroll(-step, 0);
        if (input.Right)
            view.Scroll(step, 0);
        if (input.Up)
            view.Scroll(0, -step);
        if (input.Down)
            view.Scroll(0, step);
        LookAroundActive = true;
        // The presses scroll the view: no action is taken.
        return TickNoAction;
    }
    if (LookAroundActive) {
        view.CenterOnPlayer(list);
        view.ResetBackgroundOffsets(player);
        LookAroundActive = false;
    }
    // Scrolling and re-centring change no part, so the gate is asked only now. Bitwise: the
    // inputs are read without a branch each, on the path of nearly every frame.
    if (!ActionGateOpen(list, player))
        return (input.Jump | input.PickUp | input.Left | input.Right) ? TickGateClosed : TickNoAction;
    // A move started by an earlier action makes the later ones of this tick do nothing.
    bool asked = false, liftedOrDropped = false;
    if (input.Jump) {
        player->MoveTo(player->X, player->Y - 1);
        asked = true;
    }
    if (input.PickUp) {
        liftedOrDropped = list.ItemCount > 0 && player->PickUpOrDrop();
        asked = true;
    }
    if (input.Left) {
        player->MoveTo(player->X - 1, player->Y);
        asked = true;
    }
    if (input.Right) {
        player->MoveTo(player->X + 1, player->Y);
        asked = true;
    }
    if (player->IsMoving || liftedOrDropped)
        return TickAccepted;
    return asked ? TickRefused : TickNoAction;
}

bool LevelSolved(const CPlayer* player)
{
    return player && !player->IsMoving && IsOnExit(player);
}
