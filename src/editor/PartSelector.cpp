// Cycling the 26 kinds, moving the cursor with the view, placing and erasing parts.
#include "editor/PartSelector.h"

#include "ui/LevelView.h"
#include "world/PartList.h"

namespace {
constexpr int EdgeCells = 2;

// The pixel position follows from the cell, so both are set together: column 3 puts PixelX at 3 *
// TileWidth.
void PlaceOnCell(CWorldPart& part, int column, int row)
{
    part.SetCell(column, row);
    part.PixelX = column * TileWidth;
    part.PixelY = row * TileHeight;
}
}

// Cursor is declared before Kind and so initialised first, which is why it is built from TypeEmpty
// and not from Kind.
CPartSelector::CPartSelector(CWorldPartList& parts, CViewPort& view)
    : Parts(parts), View(view), Cursor(CreatePart(TypeEmpty, 0, 0)), Kind(TypeEmpty)
{
    Cursor->Selected = true;
}

CPartSelector::~CPartSelector()
{
    delete Cursor;
}

void CPartSelector::Draw(SDL_Surface* surface)
{
    DrawPart(surface, *Cursor, &View);
}

void CPartSelector::ReplaceCursor()
{
    // The cell is read before the delete, because the new cursor has to stand where the old one
    // stood.
    int column = Cursor->X;
    int row = Cursor->Y;
    delete Cursor;
    Cursor = CreatePart(Kind, column, row);
    Cursor->Selected = true;
}

void CPartSelector::NextKind()
{
    Kind = Kind >= LastPartType ? FirstPartType : Kind + 1;
    ReplaceCursor();
}

void CPartSelector::PreviousKind()
{
    Kind = Kind <= FirstPartType ? LastPartType : Kind - 1;
    ReplaceCursor();
}

void CPartSelector::Move(int dx, int dy)
{
    int column = Cursor->X + dx;
    int row = Cursor->Y + dy;
    if (column >= 0 && column < GridColumns && row >= 0 && row < GridRows)
        PlaceOnCell(*Cursor, column, row);
    CViewPort& view = View;
    // Only the edge the cursor moves towards counts, judged after the step: with view.Left at 5, a
    // step left from column 8 to 7 scrolls. At the grid's border the cursor stays put, but the
    // scroll is still requested.
    bool nearEdge = (dx < 0 && Cursor->X <= view.Left + EdgeCells) || (dx > 0 && Cursor->X >= view.Right - EdgeCells)
        || (dy < 0 && Cursor->Y <= view.Top + EdgeCells) || (dy > 0 && Cursor->Y >= view.Bottom - EdgeCells);
    if (nearEdge)
        view.Scroll(dx * TileWidth, dy * TileHeight);
}

void CPartSelector::MoveLeft()
{
    Move(-1, 0);
}

void CPartSelector::MoveRight()
{
    Move(1, 0);
}

void CPartSelector::MoveUp()
{
    Move(0, -1);
}

void CPartSelector::MoveDown()
{
    Move(0, 1);
}

// Unlike Move, this leaves the view where it is.
void CPartSelector::SetCursor(int column, int row)
{
    if (column >= 0 && column < GridColumns && row >= 0 && row < GridRows)
        PlaceOnCell(*Cursor, column, row);
}

bool CPartSelector::PlacePart()
{
    const int column = Cursor->X;
    const int row = Cursor->Y;
    bool sameKindThere = false;
    bool changed = false;
    // The scan has to come before RemoveAt, since the result depends on what the cell held.
    for (int i = 0; i < Parts.ItemCount; ++i) {
        const CWorldPart* part = Parts.Items[i];
        if (part->X != column || part->Y != row)
            continue;
        if (part->Type == Kind)
            sameKindThere = true;
        // For the eraser one part in the cell settles the answer; an empty cell reports no change.
        if (Kind == TypeEmpty) {
            changed = true;
            break;
        }
    }
    if (Kind == TypeEmpty) {
        Parts.RemoveAt(column, row);
        return changed;
    }
    changed = !sameKindThere;
    Parts.RemoveAt(column, row);
    if (Kind == TypePlayer) {
        // A level has one player at most.
        while (CWorldPart* player = Parts.FirstOfType(TypePlayer))
            Parts.RemoveTypeAt(player->X, player->Y, TypePlayer);
    }
    // The list keeps the part only when Add accepts it; a refused one is still owned here and is
    // deleted.
    CWorldPart* part = CreatePart(Kind, column, row);
    if (part && !Parts.Add(part))
        delete part;
    return changed;
}

int CPartSelector::Column() const
{
    return Cursor->X;
}

int CPartSelector::Row() const
{
    return Cursor->Y;
}
