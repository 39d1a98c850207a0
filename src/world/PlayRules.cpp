// Input tick and the solved test of a level in play.
#include "world/PlayRules.h"

#include "world/PartList.h"
#include "world/Player.h"
#include "world/ViewPort.h"

namespace {
struct SBoxActivity {
    bool Moving;
    bool Queued;
};

SBoxActivity ScanBoxes(const CWorldPartList& list)
{
    SBoxActivity activity = {false, false};
    // A moving box and a box with queued moves are never at rest: the awake parts hold them all.
    for (int i = list.NextAwake(0); i < list.ItemCount; i = list.NextAwake(i + 1)) {
        const CWorldPart* part = list.Items[i];
        if (part->Type != TypeBox)
            continue;
        activity.Moving = activity.Moving || part->IsMoving;
        activity.Queued = activity.Queued || part->MoveQueueLength > 0;
    }
    return activity;
}
}

bool ActionGateOpen(const CWorldPartList& list, const CPlayer* player)
{
    SBoxActivity boxes = ScanBoxes(list);
    return player && !player->IsMoving && !boxes.Moving && !boxes.Queued;
}

bool ActionOfLetter(char letter, PlayAction& action)
{
    for (int i = 0; i < PlayActionCount; ++i)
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
    SBoxActivity boxes = ScanBoxes(list);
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
    // Bitwise: the inputs are read without a branch each, on the path of nearly every frame.
    if (!player || player->IsMoving || boxes.Moving || boxes.Queued)
        return input.Jump | input.PickUp | input.Left | input.Right ? TickGateClosed : TickNoAction;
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
