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

void CPlayTick::Run(CWorldPartList& list, CViewPort& view, CPlayer* player, const SPlayInput& input)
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
    } else if (LookAroundActive) {
        view.CenterOnPlayer(list);
        view.ResetBackgroundOffsets(player);
        LookAroundActive = false;
    }
    if (!player || player->IsMoving || boxes.Moving || boxes.Queued || input.LookAround)
        return;
    // A move started by an earlier action makes the later ones of this tick do nothing.
    if (input.Jump)
        player->MoveTo(player->X, player->Y - 1);
    if (input.PickUp && list.ItemCount > 0)
        player->PickUpOrDrop();
    if (input.Left)
        player->MoveTo(player->X - 1, player->Y);
    if (input.Right)
        player->MoveTo(player->X + 1, player->Y);
}

bool LevelSolved(const CPlayer* player)
{
    return player && !player->IsMoving && IsOnExit(player);
}
