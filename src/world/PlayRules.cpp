// Input tick, frame composition and the solved test of a level in play.
#include "world/PlayRules.h"

#include "app/Globals.h"
#include "world/PartList.h"
#include "world/Player.h"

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

TickOutcome CPlayTick::Run(CWorldPartList& list, CPlayer* player, const SPlayInput& input)
{
    SBoxActivity boxes = ScanBoxes(list);
    const int step = 2 * ScaleFactor;
    if (input.LookAround) {
        if (input.Left)
            list.View->Scroll(-step, 0);
        if (input.Right)
            list.View->Scroll(step, 0);
        if (input.Up)
            list.View->Scroll(0, -step);
        if (input.Down)
            list.View->Scroll(0, step);
        LookAroundActive = true;
        // The presses scroll the view: no action is taken.
        return TickNoAction;
    }
    if (LookAroundActive) {
        list.CenterViewOnPlayer();
        list.View->ResetBackgroundOffsets(player);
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

void DrawAndUpdateLevel(CWorldPartList& list, SDL_Surface* surface, SDL_Surface* background, SDL_Surface* parallax)
{
    if (background)
        SDL_BlitSurface(background, nullptr, surface, nullptr);
    list.View->DrawParallaxLayer(surface, parallax);
    list.DrawAll(surface);
    list.UpdateAll();
}

bool LevelSolved(const CPlayer* player)
{
    return player && !player->IsMoving && IsOnExit(player);
}
