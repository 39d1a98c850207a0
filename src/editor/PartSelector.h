// The editor's cursor: a part of the selected kind that moves over the grid and places parts.
#pragma once

#include <SDL/SDL.h>

class CViewPort;
class CWorldPart;
class CWorldPartList;

class CPartSelector {
public:
    CWorldPartList& Parts;  // the level being edited
    CViewPort& View;        // the view the level is edited through, scrolled by the cursor
    CWorldPart* Cursor;     // owned, never null, not in the list
    int Kind;               // the selected type id 1..26

    CPartSelector(CWorldPartList& parts, CViewPort& view);
    ~CPartSelector();
    CPartSelector(const CPartSelector&) = delete;
    CPartSelector& operator=(const CPartSelector&) = delete;

    // The cursor in the view, with its highlight.
    void Draw(SDL_Surface* surface);
    void NextKind();
    void PreviousKind();
    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();
    // Puts the cursor on a cell inside the grid; outside it nothing changes.
    void SetCursor(int column, int row);
    // Puts the selected kind at the cursor, or erases the cell for the eraser; true when the
    // level changed.
    bool PlacePart();
    int Column() const;
    int Row() const;

private:
    void ReplaceCursor();
    // Moves the cursor by one cell when it stays on the grid, then scrolls the view by a cell
    // when the cursor came within three cells of the window edge it moves towards.
    void Move(int dx, int dy);
};
