// The part list: stable layer order, capacity, removal, updating and drawing through the view.
#include "world/PartList.h"

#include "app/Globals.h"
#include "world/Box.h"
#include "world/PartKinds.h"
#include "world/Player.h"

CWorldPartList WorldParts;

CWorldPartList::CWorldPartList() : SortSuspended(false), View(new CViewPort()), Items(), ItemCount(0) {}

CWorldPartList::~CWorldPartList()
{
    delete View;
    View = nullptr;
    RemoveAll();
}

bool CWorldPartList::Add(CWorldPart* part)
{
    if (!part || ItemCount >= MaxParts)
        return false;
    Items[ItemCount++] = part;
    part->ParentList = this;
    Sort();
    return true;
}

void CWorldPartList::Sort()
{
    if (SortSuspended || ItemCount < 2)
        return;
    for (int i = 1; i < ItemCount; ++i) {
        CWorldPart* part = Items[i];
        int j = i;
        while (j > 0 && Items[j - 1]->Layer > part->Layer) {
            Items[j] = Items[j - 1];
            --j;
        }
        Items[j] = part;
    }
}

void CWorldPartList::RemoveAll()
{
    for (int i = 0; i < ItemCount; ++i) {
        delete Items[i];
        Items[i] = nullptr;
    }
    ItemCount = 0;
}

void CWorldPartList::DeleteAt(int index)
{
    CWorldPart* part = Items[index];
    for (int i = index + 1; i < ItemCount; ++i)
        Items[i - 1] = Items[i];
    Items[--ItemCount] = nullptr;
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
    delete part;
}

void CWorldPartList::RemoveAt(int x, int y)
{
    for (int i = 0; i < ItemCount;) {
        if (Items[i]->X == x && Items[i]->Y == y)
            DeleteAt(i);
        else
            ++i;
    }
}

void CWorldPartList::RemoveTypeAt(int x, int y, int type)
{
    for (int i = 0; i < ItemCount;) {
        if (Items[i]->X == x && Items[i]->Y == y && Items[i]->Type == type)
            DeleteAt(i);
        else
            ++i;
    }
}

void CWorldPartList::UpdateAll()
{
    for (int i = 0; i < ItemCount; ++i)
        Items[i]->Update();
}

void CWorldPartList::DrawAll(SDL_Surface* surface)
{
    for (int i = 0; i < ItemCount; ++i) {
        CWorldPart* part = Items[i];
        // One more column and row than the window: tiles half shown while the view scrolls.
        if (part->X >= View->Left && part->X <= View->Right + 1 && part->Y >= View->Top
            && part->Y <= View->Bottom + 1)
            part->Draw(surface);
    }
}

bool CWorldPartList::CellBounds(int& minX, int& maxX, int& minY, int& maxY) const
{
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

void CWorldPartList::ComputeLevelBounds()
{
    CViewPort& view = *View;
    view.MinColumn = 0;
    view.MaxColumn = GridColumns - 1;
    view.MinRow = 0;
    view.MaxRow = GridRows - 1;
    int minX, maxX, minY, maxY;
    if (CellBounds(minX, maxX, minY, maxY)) {
        if (minX >= 0 && maxX < GridColumns && minY >= 0 && maxY < GridRows) {
            view.MinColumn = minX;
            view.MaxColumn = maxX;
            view.MinRow = minY;
            view.MaxRow = maxY;
        }
    }
    // A level smaller than the window keeps its right and bottom edges where it can.
    if (view.MaxColumn - view.MinColumn < view.Columns - 1) {
        view.MinColumn = view.MaxColumn + 1 - view.Columns;
        if (view.MinColumn < 0) {
            view.MinColumn = 0;
            view.MaxColumn = view.Columns - 1;
        }
    }
    if (view.MaxRow - view.MinRow < view.Rows - 1) {
        view.MinRow = view.MaxRow + 1 - view.Rows;
        if (view.MinRow < 0) {
            view.MinRow = 0;
            view.MaxRow = view.Rows - 1;
        }
    }
    CenterViewOnPlayer();
}

void CWorldPartList::CenterViewOnPlayer()
{
    constexpr int windowColumns = ScreenWidth / TileWidth;
    constexpr int windowRows = ScreenHeight / TileHeight;
    CViewPort& view = *View;
    const CWorldPart* player = FirstOfType(TypePlayer);
    if (player) {
        view.Left = player->X - 9;
        view.Right = player->X + 10;
        view.Top = player->Y - 7;
        view.Bottom = player->Y + 7;
    } else {
        view.Left = -10;
        view.Right = 9;
        view.Top = -8;
        view.Bottom = 6;
    }
    if (view.Left < view.MinColumn) {
        view.Left = view.MinColumn;
        view.Right = view.MinColumn + windowColumns - 1;
    }
    if (view.Right > view.MaxColumn) {
        view.Right = view.MaxColumn;
        view.Left = view.MaxColumn + 1 - windowColumns;
    }
    if (view.Top < view.MinRow) {
        view.Top = view.MinRow;
        view.Bottom = view.MinRow + windowRows - 1;
    }
    if (view.Bottom > view.MaxRow) {
        view.Bottom = view.MaxRow;
        view.Top = view.MaxRow + 1 - windowRows;
    }
    view.FitPixelsToCells();
}

CPlayer* CWorldPartList::FindOrCreatePlayer()
{
    if (CWorldPart* player = FirstOfType(TypePlayer))
        return static_cast<CPlayer*>(player);
    if (ItemCount >= MaxParts)
        DeleteAt(ItemCount - 1);
    CPlayer* player = new CPlayer(0, 0);
    Add(player);
    return player;
}

CWorldPart* CWorldPartList::FirstInGroupsAt(int x, int y, unsigned groups) const
{
    for (int i = 0; i < ItemCount; ++i) {
        CWorldPart* part = Items[i];
        if (part->X == x && part->Y == y && part->Group >= 0 && part->Group < 32 && (groups & GroupBit(part->Group)))
            return part;
    }
    return nullptr;
}

bool CWorldPartList::AnyInGroupsAt(int x, int y, unsigned groups) const
{
    return FirstInGroupsAt(x, y, groups) != nullptr;
}

CWorldPart* CWorldPartList::FirstOfTypeAt(int x, int y, int type) const
{
    for (int i = 0; i < ItemCount; ++i)
        if (Items[i]->X == x && Items[i]->Y == y && Items[i]->Type == type)
            return Items[i];
    return nullptr;
}

CWorldPart* CWorldPartList::FirstOfType(int type) const
{
    for (int i = 0; i < ItemCount; ++i)
        if (Items[i]->Type == type)
            return Items[i];
    return nullptr;
}
