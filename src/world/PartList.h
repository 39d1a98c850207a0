// The parts of the level in draw order and the neighbour lookups of the rules.
#pragma once

#include "world/WorldPart.h"

#include <cstdint>
#include <cstdio>

class CPlayer;
class CViewPort;
struct SWorldState;

constexpr int MaxParts = GridColumns * GridRows;  // one part per cell
// A level file's record: type id, signed column, signed row; a full list's file has this many bytes.
constexpr int LevelRecordSize = 3;
constexpr int LevelFileCapacity = MaxParts * LevelRecordSize;

constexpr unsigned GroupBit(int group)
{
    return 1u << group;
}

// The cell index: one chain of parts per cell of the grid, and one more for all cells off it.
constexpr int OffGridChain = GridColumns * GridRows;
constexpr int CellChains = OffGridChain + 1;
// Words of the bit sets over list positions.
constexpr int PartWords = (MaxParts + 63) / 64;
static_assert(PartWords <= 64, "one summary word covers the awake words");

// One pixel step of a player: its pixel after the step and the step itself.
struct SPixelStep {
    int PixelX, PixelY;
    int StepX, StepY;
};

class CWorldPartList {
public:
    bool SortSuspended;     // Sort does nothing while the level reader adds parts
    CWorldPart* Items[MaxParts];  // owned, in ascending Layer, then order of adding
    int ItemCount;
    // The pixel steps the players took in the last UpdateAll, in the order taken: the view follows them.
    SPixelStep PlayerSteps[MaxParts];
    int PlayerStepCount;
    // Counts the changes of which parts the list holds and in which order (adding, removing,
    // sorting, reindexing, restoring a state) and the editor's moves of parts the rules never
    // move: while it stands, those parts are as they were, and a capture of them still holds.
    unsigned Changes;
    // Counts the times a part could have changed: each waking, and each UpdateAll with a part
    // awake (a part at rest and asleep changes only when woken). The players are left out: a turn
    // in place or the walk cycle changes a player at rest.
    unsigned Stirs;

    CWorldPartList();
    ~CWorldPartList();
    CWorldPartList(const CWorldPartList&) = delete;
    CWorldPartList& operator=(const CWorldPartList&) = delete;

    // Takes the part; false when the list is full, and the part then stays with the caller.
    bool Add(CWorldPart* part);
    void Sort();
    void RemoveAll();
    void RemoveAt(int x, int y);
    void RemoveTypeAt(int x, int y, int type);
    // Updates every part in list order. A part at rest, whose Update would change nothing, is
    // left out until something wakes it: its own move or queued move, or a change of the cell
    // below it (what rests on a cell is woken whenever a part enters or leaves it).
    void UpdateAll();
    // The animation step of drawing the view: the players in it advance their walk cycle.
    void AnimateInView(const CViewPort& view);
    // Sets bit i of shown (a word for each 64 parts, cleared by the caller) for each Items[i] in
    // the view, which takes one more column and row than the window.
    void MarkInView(const CViewPort& view, uint64_t* shown) const;
    // For CPlayer: a pixel step taken during UpdateAll.
    void NotePlayerStep(const SPixelStep& step)
    {
        if (PlayerStepCount < MaxParts)
            PlayerSteps[PlayerStepCount++] = step;
    }
    // Replaces the parts with those of a level file; false (and nothing changed) when it does not open.
    bool Load(const char* path);
    // Load's reader: the records of an open stream, at most 256 KiB of them and none once the
    // list is full; false (and nothing changed) when the stream gives an error before any byte.
    bool LoadFromStream(FILE* file);
    // Writes the level file; false when it could not be written completely. With linkFreeRoot,
    // no link below that directory is followed (see WriteFileAtomically).
    bool Save(const char* path, const char* linkFreeRoot = nullptr) const;
    // The bytes Save writes, into bytes (room for LevelFileCapacity); returns their number.
    size_t EncodeRecords(unsigned char* bytes) const;
    // The smallest and largest cell over all parts; false for an empty list.
    bool CellBounds(int& minX, int& maxX, int& minY, int& maxY) const;
    // The first player; a new one at (0, 0) when there is none. A full list gives up its
    // last part to make room, so the play screen always has a player to drive.
    CPlayer* FindOrCreatePlayer();

    // Neighbour lookups, always in list order: each answers what a scan of Items from the
    // front would answer, through the cell index.
    CWorldPart* FirstInGroupsAt(int x, int y, unsigned groups) const;
    bool AnyInGroupsAt(int x, int y, unsigned groups) const;
    CWorldPart* FirstOfTypeAt(int x, int y, int type) const;
    CWorldPart* FirstOfType(int type) const;
    // The parts of one cell in list order: for (p = FirstAt(x, y); p; p = NextAt(p)).
    CWorldPart* FirstAt(int x, int y) const;
    static CWorldPart* NextAt(const CWorldPart* part);
    // The list positions UpdateAll will update, in order: NextAwake(from) is the first one at or
    // after from, ItemCount when there is none. Every moving part and every part with queued
    // moves is among them. Inline: the update and the rules' scans of the awake parts call it once
    // a part, every frame.
    int NextAwake(int from) const;
    // A box being lifted onto or dropped from a player's head: carried, with moves queued.
    bool AnyCarriedBoxQueued() const;

    // Everything the rules read of the parts, into state (world/WorldState.cpp).
    void CaptureState(SWorldState& state) const;
    // Puts the parts back into a captured state, with the cell index and the awake set rebuilt;
    // false, and nothing changed, unless the list holds parts of the same kinds in the same order.
    bool RestoreState(const SWorldState& state);

    // For CWorldPart: whether the part is one of Items, its move to another cell, its waking.
    bool Holds(const CWorldPart* part) const;
    void MoveToCell(CWorldPart& part, int x, int y);
    void Wake(const CWorldPart& part);

private:
    // Deletes the part at index, closing the gap; boxes it carried let go of it.
    void DeleteAt(int index);
    // Builds the cell index, the players and the awake set anew from Items.
    void Reindex();
    void Link(CWorldPart& part);
    void Unlink(CWorldPart& part);
    void WakeAll();
    void WakeCell(int x, int y);
    void SetAwake(int index);
    void RefreshTypeCache() const;

    CWorldPart* CellFirst[CellChains];  // each cell's chain, in list order
    CWorldPart* CellLast[CellChains];
    uint64_t Awake[PartWords];          // bit i: Items[i] is updated by UpdateAll
    uint64_t AwakeSummary;              // bit w: Awake[w] may be non-zero
    CPlayer* Players[MaxParts];         // the players, in list order: drawing animates them
    int PlayerCount;
    // The first part of each type id, found again after the list has changed.
    mutable CWorldPart* FirstByType[LastPartType + 1];
    mutable bool TypeCacheValid;
};

inline int CWorldPartList::NextAwake(int from) const
{
    if (from >= ItemCount)
        return ItemCount;
    int word = from >> 6;
    uint64_t bits = Awake[word] & (~uint64_t(0) << (from & 63));
    while (bits == 0) {
        uint64_t later = AwakeSummary & (~uint64_t(0) << (word + 1));
        if (later == 0)
            return ItemCount;
        word = __builtin_ctzll(later);
        bits = Awake[word];
    }
    int index = (word << 6) + __builtin_ctzll(bits);
    return index < ItemCount ? index : ItemCount;
}

extern CWorldPartList WorldParts;
