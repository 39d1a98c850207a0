// The part list: stable layer order, capacity, removal, the cell index behind the neighbour
// lookups, updating the parts that are not at rest, and finding the parts in view.
#include "world/PartList.h"

#include "world/Box.h"
#include "world/Player.h"
#include "world/ViewPort.h"

#include <cstring>

// Keeps the parts of a level in one owned array ordered by layer, and threads the same parts into
// linked chains, one per grid cell plus one for everything off the grid. A part's ListIndex ties
// the two together: chains run in ascending index, and the awake bits are numbered by it.
// UpdateAll visits the awake parts and puts those at rest to sleep, while DrawAll collects the
// parts in view from the chains. Whatever changes membership or order must therefore renew indices
// and chains, wake the parts and drop the type cache.
CWorldPartList WorldParts;

namespace {
// The chain of a cell: its own inside the grid, the shared one of every cell off it.
int ChainOf(int x, int y)
{
    // Cell (3, 2) gives 2 * GridColumns + 3, while (-1, 0) gives OffGridChain. That chain mixes
    // many cells, so lookups still have to compare X and Y.
    return x >= 0 && x < GridColumns && y >= 0 && y < GridRows ? y * GridColumns + x : OffGridChain;
}

bool InGroups(const CWorldPart* part, unsigned groups)
{
    // The range check comes before the shift: a group outside 0..31 has no bit in the mask and
    // matches nothing.
    return part->Group >= 0 && part->Group < 32 && (groups & GroupBit(part->Group));
}
}

CWorldPartList::CWorldPartList()
    : SortSuspended(false), Items(), ItemCount(0), PlayerSteps(), PlayerStepCount(0), Changes(0), Stirs(0), CellFirst(), CellLast(), Awake(),
      AwakeSummary(0), Players(), PlayerCount(0), FirstByType(), TypeCacheValid(false)
{
}

CWorldPartList::~CWorldPartList()
{
    RemoveAll();
}

bool CWorldPartList::Add(CWorldPart* part)
{
    if (!part || ItemCount >= MaxParts)
        return false;
    part->ListIndex = ItemCount;
    Items[ItemCount++] = part;
    part->ParentList = this;
    // Last in the list, so last in its cell until the sort moves it.
    Link(*part);
    if (part->RestRule == RestPlayer)
        Players[PlayerCount++] = static_cast<CPlayer*>(part);
    WakeAll();
    TypeCacheValid = false;
    ++Changes;
    Sort();
    return true;
}

void CWorldPartList::Sort()
{
    if (SortSuspended || ItemCount < 2)
        return;
    int moves = 0;
    int firstChanged = ItemCount;
    CWorldPart* moved = nullptr;
    for (int i = 1; i < ItemCount; ++i) {
        CWorldPart* part = Items[i];
        int j = i;
        while (j > 0 && Items[j - 1]->Layer > part->Layer) {
            Items[j] = Items[j - 1];
            --j;
        }
        Items[j] = part;
        if (j != i) {
            ++moves;
            moved = part;
            if (j < firstChanged)
                firstChanged = j;
        }
    }
    if (moves == 0)
        return;
    if (moves > 1) {
        Reindex();
        return;
    }
    // One part went forward, as after an Add: all others kept their order, in their cells too.
    Unlink(*moved);
    for (int i = firstChanged; i < ItemCount; ++i)
        Items[i]->ListIndex = i;
    Link(*moved);
    if (moved->RestRule == RestPlayer) {
        for (int i = 1; i < PlayerCount; ++i)
            for (int j = i; j > 0 && Players[j - 1]->ListIndex > Players[j]->ListIndex; --j) {
                CPlayer* player = Players[j];
                Players[j] = Players[j - 1];
                Players[j - 1] = player;
            }
    }
    WakeAll();
    TypeCacheValid = false;
    ++Changes;
}

void CWorldPartList::RemoveAll()
{
    for (int i = 0; i < ItemCount; ++i) {
        delete Items[i];
        Items[i] = nullptr;
    }
    ItemCount = 0;
    // With no items left, this clears the chains, players, awake bits and type cache, which still
    // refer to the deleted parts.
    Reindex();
}

void CWorldPartList::DeleteAt(int index)
{
    CWorldPart* part = Items[index];
    Unlink(*part);
    for (int i = index + 1; i < ItemCount; ++i) {
        Items[i - 1] = Items[i];
        Items[i - 1]->ListIndex = i - 1;
    }
    Items[--ItemCount] = nullptr;
    if (part->RestRule == RestPlayer) {
        int kept = 0;
        for (int i = 0; i < PlayerCount; ++i)
            if (Players[i] != part)
                Players[kept++] = Players[i];
        PlayerCount = kept;
    }
    // No box may keep pointing at a part that is gone.
    for (int i = 0; i < ItemCount; ++i) {
        if (Items[i]->Type != TypeBox)
            continue;
        CBox* box = static_cast<CBox*>(Items[i]);
        if (box->Carrier == part) {
            box->Carrier = nullptr;
            box->Carried = false;
        }
    }
    WakeAll();
    TypeCacheValid = false;
    ++Changes;
    delete part;
}

void CWorldPartList::RemoveAt(int x, int y)
{
    // The search starts afresh each time, because DeleteAt destroys the part and with it the link
    // to the next one.
    while (CWorldPart* part = FirstAt(x, y))
        DeleteAt(part->ListIndex);
}

void CWorldPartList::RemoveTypeAt(int x, int y, int type)
{
    while (CWorldPart* part = FirstOfTypeAt(x, y, type))
        DeleteAt(part->ListIndex);
}

void CWorldPartList::UpdateAll()
{
    PlayerStepCount = 0;
    if (AwakeSummary != 0)
        ++Stirs;
    for (int i = NextAwake(0); i < ItemCount; i = NextAwake(i + 1)) {
        CWorldPart* part = Items[i];
        part->Update();
        // A part still moving is never at rest: the common case needs no asking.
        if (part->ParentList == this && part->Settled() && part->AtRest()) {
            uint64_t& word = Awake[i >> 6];
            word &= ~(uint64_t(1) << (i & 63));
            if (word == 0)
                AwakeSummary &= ~(uint64_t(1) << (i >> 6));
        }
    }
}

void CWorldPartList::SetAwake(int index)
{
    Awake[index >> 6] |= uint64_t(1) << (index & 63);
    AwakeSummary |= uint64_t(1) << (index >> 6);
    ++Stirs;
}

void CWorldPartList::WakeAll()
{
    ++Stirs;
    for (int word = 0; word * 64 < ItemCount; ++word) {
        int left = ItemCount - word * 64;
        Awake[word] |= left >= 64 ? ~uint64_t(0) : (uint64_t(1) << left) - 1;
        AwakeSummary |= uint64_t(1) << word;
    }
}

void CWorldPartList::Wake(const CWorldPart& part)
{
    SetAwake(part.ListIndex);
}

void CWorldPartList::WakeCell(int x, int y)
{
    for (CWorldPart* part = FirstAt(x, y); part; part = NextAt(part))
        SetAwake(part->ListIndex);
}

// Reads the part's own index, so the part must still exist. Comparing the slot then tells a member
// from a part of another list with the same index.
bool CWorldPartList::Holds(const CWorldPart* part) const
{
    return part->ListIndex >= 0 && part->ListIndex < ItemCount && Items[part->ListIndex] == part;
}

void CWorldPartList::MoveToCell(CWorldPart& part, int x, int y)
{
    const int oldX = part.X;
    const int oldY = part.Y;
    if (ChainOf(oldX, oldY) != ChainOf(x, y)) {
        Unlink(part);
        part.X = x;
        part.Y = y;
        Link(part);
    } else {
        part.X = x;
        part.Y = y;
    }
    // Only the editor moves a part that never moves by the rules.
    if (part.RestRule == RestScenery)
        ++Changes;
    // The part itself, and whatever rests on the cell it left or on the cell it entered.
    SetAwake(part.ListIndex);
    WakeCell(oldX, oldY - 1);
    WakeCell(x, y - 1);
}

// Expects a part that is in no chain and has its ListIndex set. Adding in list order takes the
// quick way at the end of the chain.
void CWorldPartList::Link(CWorldPart& part)
{
    const int chain = ChainOf(part.X, part.Y);
    CWorldPart* last = CellLast[chain];
    if (!last || last->ListIndex < part.ListIndex) {
        part.PrevInCell = last;
        part.NextInCell = nullptr;
        if (last)
            last->NextInCell = &part;
        else
            CellFirst[chain] = &part;
        CellLast[chain] = &part;
        return;
    }
    CWorldPart* next = CellFirst[chain];
    // Needs no null check: the last entry's index is not below the part's, so the walk stops there
    // at the latest.
    while (next->ListIndex < part.ListIndex)
        next = next->NextInCell;
    part.NextInCell = next;
    part.PrevInCell = next->PrevInCell;
    if (next->PrevInCell)
        next->PrevInCell->NextInCell = &part;
    else
        CellFirst[chain] = &part;
    next->PrevInCell = &part;
}

void CWorldPartList::Unlink(CWorldPart& part)
{
    const int chain = ChainOf(part.X, part.Y);
    if (part.PrevInCell)
        part.PrevInCell->NextInCell = part.NextInCell;
    else
        CellFirst[chain] = part.NextInCell;
    if (part.NextInCell)
        part.NextInCell->PrevInCell = part.PrevInCell;
    else
        CellLast[chain] = part.PrevInCell;
    part.PrevInCell = nullptr;
    part.NextInCell = nullptr;
}

void CWorldPartList::Reindex()
{
    // One block clear each: the chains are 2 501 pointers, cleared at every load.
    memset(CellFirst, 0, sizeof CellFirst);
    memset(CellLast, 0, sizeof CellLast);
    PlayerCount = 0;
    for (int i = 0; i < ItemCount; ++i) {
        CWorldPart* part = Items[i];
        part->ListIndex = i;
        Link(*part);
        if (part->RestRule == RestPlayer)
            Players[PlayerCount++] = static_cast<CPlayer*>(part);
    }
    for (int word = 0; word < PartWords; ++word)
        Awake[word] = 0;
    AwakeSummary = 0;
    WakeAll();
    TypeCacheValid = false;
    ++Changes;
}

namespace {
bool InView(const CWorldPart& part, const CViewPort& view)
{
    // One more column and row than the window: tiles half shown while the view scrolls.
    return part.X >= view.Left && part.X <= view.Right + 1 && part.Y >= view.Top && part.Y <= view.Bottom + 1;
}
}

void CWorldPartList::AnimateInView(const CViewPort& view)
{
    // Only the player's UpdateAnimation does anything, and only to the player itself, so
    // animating before any picture is drawn leaves every picture as drawing part by part would.
    for (int i = 0; i < PlayerCount; ++i) {
        CPlayer* player = Players[i];
        if (InView(*player, view))
            player->UpdateAnimation();
    }
}

void CWorldPartList::MarkInView(const CViewPort& view, uint64_t* shown) const
{
    const int left = view.Left > 0 ? view.Left : 0;
    const int right = view.Right + 1 < GridColumns - 1 ? view.Right + 1 : GridColumns - 1;
    const int top = view.Top > 0 ? view.Top : 0;
    const int bottom = view.Bottom + 1 < GridRows - 1 ? view.Bottom + 1 : GridRows - 1;
    // A level of fewer parts than the window has cells (every shipped one) costs less part by
    // part; a fuller one costs less cell by cell. Either way a part is marked when it is in view.
    const int cells = right < left || bottom < top ? 0 : (right + 1 - left) * (bottom + 1 - top);
    if (ItemCount < cells) {
        for (int i = 0; i < ItemCount; ++i)
            if (InView(*Items[i], view))
                shown[i >> 6] |= uint64_t(1) << (i & 63);
        return;
    }
    // The cells in view give the parts; a bit per list position puts them in list order.
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            for (const CWorldPart* part = CellFirst[y * GridColumns + x]; part; part = part->NextInCell)
                shown[part->ListIndex >> 6] |= uint64_t(1) << (part->ListIndex & 63);
    for (const CWorldPart* part = CellFirst[OffGridChain]; part; part = part->NextInCell)
        if (InView(*part, view))
            shown[part->ListIndex >> 6] |= uint64_t(1) << (part->ListIndex & 63);
}

bool CWorldPartList::CellBounds(int& minX, int& maxX, int& minY, int& maxY) const
{
    // The four outputs are left unset for an empty list, so callers must check the result.
    if (ItemCount == 0)
        return false;
    minX = maxX = Items[0]->X;
    minY = maxY = Items[0]->Y;
    for (int i = 1; i < ItemCount; ++i) {
        const CWorldPart* part = Items[i];
        if (part->X < minX)
            minX = part->X;
        if (part->X > maxX)
            maxX = part->X;
        if (part->Y < minY)
            minY = part->Y;
        if (part->Y > maxY)
            maxY = part->Y;
    }
    return true;
}

CPlayer* CWorldPartList::FindOrCreatePlayer()
{
    if (CWorldPart* player = FirstOfType(TypePlayer))
        return static_cast<CPlayer*>(player);
    // A full list gives up its last part, one of the highest layer, because Add would otherwise
    // refuse the player and the returned pointer would belong to no list.
    if (ItemCount >= MaxParts)
        DeleteAt(ItemCount - 1);
    CPlayer* player = new CPlayer(0, 0);
    Add(player);
    return player;
}

CWorldPart* CWorldPartList::FirstAt(int x, int y) const
{
    for (CWorldPart* part = CellFirst[ChainOf(x, y)]; part; part = part->NextInCell)
        if (part->X == x && part->Y == y)
            return part;
    return nullptr;
}

// Continues from a part found by FirstAt, which must still be linked, so a loop over these two
// must not delete or move the part it stands on.
CWorldPart* CWorldPartList::NextAt(const CWorldPart* part)
{
    for (CWorldPart* next = part->NextInCell; next; next = next->NextInCell)
        if (next->X == part->X && next->Y == part->Y)
            return next;
    return nullptr;
}

CWorldPart* CWorldPartList::FirstInGroupsAt(int x, int y, unsigned groups) const
{
    for (CWorldPart* part = FirstAt(x, y); part; part = NextAt(part))
        if (InGroups(part, groups))
            return part;
    return nullptr;
}

bool CWorldPartList::AnyInGroupsAt(int x, int y, unsigned groups) const
{
    return FirstInGroupsAt(x, y, groups) != nullptr;
}

CWorldPart* CWorldPartList::FirstOfTypeAt(int x, int y, int type) const
{
    for (CWorldPart* part = FirstAt(x, y); part; part = NextAt(part))
        if (part->Type == type)
            return part;
    return nullptr;
}

CWorldPart* CWorldPartList::FirstOfType(int type) const
{
    if (type < 0 || type > LastPartType) {
        // Types without a cache slot are searched for directly.
        for (int i = 0; i < ItemCount; ++i)
            if (Items[i]->Type == type)
                return Items[i];
        return nullptr;
    }
    if (!TypeCacheValid)
        RefreshTypeCache();
    return FirstByType[type];
}

void CWorldPartList::RefreshTypeCache() const
{
    for (CWorldPart*& first : FirstByType)
        first = nullptr;
    // Walking backwards lets the lowest index write last: with types 4, 2, 2 the slot for type 2
    // first gets index 2, then index 1.
    for (int i = ItemCount - 1; i >= 0; --i)
        if (Items[i]->Type >= 0 && Items[i]->Type <= LastPartType)
            FirstByType[Items[i]->Type] = Items[i];
    TypeCacheValid = true;
}

bool CWorldPartList::AnyCarriedBoxQueued() const
{
    // Queued moves keep a part awake, so only the awake parts need a look.
    for (int i = NextAwake(0); i < ItemCount; i = NextAwake(i + 1)) {
        const CWorldPart* part = Items[i];
        // The cast is chosen by Group, so a part in GroupBox has to be a CBox.
        if (part->Group == GroupBox && static_cast<const CBox*>(part)->Carried && part->MoveQueueLength > 0)
            return true;
    }
    return false;
}
