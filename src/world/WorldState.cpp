// Capturing a list's parts into a world state and restoring them: each kind's own fields are
// captured by its Capture and Restore, beside its rules; the list's lookups are rebuilt here.
#include "world/WorldState.h"

void CWorldPartList::CaptureState(SWorldState& state) const
{
    state.PartCount = ItemCount;
    for (int i = 0; i < ItemCount; ++i)
        Items[i]->Capture(state.Parts[i]);
}

bool CWorldPartList::RestoreState(const SWorldState& state)
{
    if (state.PartCount != ItemCount)
        return false;
    for (int i = 0; i < ItemCount; ++i)
        if (state.Parts[i].Type != Items[i]->Type)
            return false;
    for (int i = 0; i < ItemCount; ++i)
        Items[i]->Restore(state.Parts[i]);
    // The parts changed cells behind the index's back, and a part at rest in the state may have
    // been awake in the list (or the other way round): both are built anew.
    Reindex();
    return true;
}
