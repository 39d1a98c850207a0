// The base of every level part: cell, pixel position, cell-by-cell movement and drawing.
#pragma once

#include <SDL/SDL.h>

constexpr int GridColumns = 50;
constexpr int GridRows = 50;

enum PartGroup { GroupNone = 0, GroupSolid = 1, GroupPlayer = 2, GroupBox = 3, GroupExit = 4 };

enum PartType {
    TypeEmpty = 1,
    TypePlayer = 2,
    TypeBox = 3,
    TypeFloor = 4,
    TypeExit = 5,
    FirstPartType = 1,
    LastPartType = 26
};

class CWorldPartList;
struct SPartState;

struct SCell {
    int X, Y;
};

// Room for queued moves; the pick-up and drop rule queues two at a time.
constexpr int MoveQueueCapacity = 8;

// When a part at rest may be left out of its list's UpdateAll: its Update would change nothing
// until something around it changes (the list wakes it then). Only the game's own kinds say so;
// each answers in its AtRest, beside its Update.
enum PartRestRule {
    RestNever,    // always updated: a kind the list knows nothing about
    RestScenery,  // never moves: nothing to do once settled
    RestBox,      // resting on something, or stuck at the grid's edge
    RestPlayer    // standing on support, or stuck at the grid's edge
};

class CWorldPart {
public:
    int MoveTick;        // Update calls counted while moving, up to MoveDelay
    bool Started;        // OnArrived has run once from Update
    int Type;            // type id 1..26
    int Speed;           // pixels per movement step
    int MoveDelay;       // Update calls let pass between two steps
    int StepX, StepY;    // pixels added per step of the current move
    int PixelX, PixelY;  // level pixel of the top-left corner
    int AnimFrame;       // column of the image strip that Draw shows
    int X, Y;            // cell; during a move already the target
    int Layer;           // draw order, ascending
    int Group;           // PartGroup
    SDL_Surface** Image; // the kind's image slot, never owned
    SCell MoveQueue[MoveQueueCapacity]; // cells still to move to, oldest first
    int MoveQueueLength;
    CWorldPartList* ParentList; // the list the part was added to, not owned
    bool IsMoving;
    bool Selected;       // Draw adds the editor's highlight box

    // Kept by the list that holds the part, for its lookups by cell; not part of the rules.
    int ListIndex;              // the part's place in ParentList's Items; -1 outside any list
    CWorldPart* PrevInCell;     // the parts of the same cell (or of the cells off the grid),
    CWorldPart* NextInCell;     // in list order
    int RestRule;               // PartRestRule of the kind

    CWorldPart(int x, int y, int type, int layer, int group, int speed, SDL_Surface** image);
    virtual void OnArrived();
    virtual void UpdateAnimation();
    virtual void OnMoveStarted();
    virtual void OnPixelStep(int pixelX, int pixelY, int stepX, int stepY);
    virtual void MoveTo(int x, int y);
    virtual bool CanMoveTo(int x, int y);
    virtual void Update();
    // Whether Update would change nothing now, asked by the list after each Update of a settled
    // part. The base answers for scenery (RestScenery), which never moves; any other kind of its
    // own is never at rest.
    virtual bool AtRest() const;
    // The part as the rules read it, into a world state and back (world/WorldState.h): the
    // fields of every kind here, a kind's own in its override. Restore leaves the list's cell
    // index and awake set to the list, which rebuilds them once every part is back.
    virtual void Capture(SPartState& state) const;
    virtual void Restore(const SPartState& state);
    virtual void Draw(SDL_Surface* surface);
    virtual ~CWorldPart() = default;

    // Puts the part into cell (x, y) at once. The one way to change X and Y: a part in a list
    // stays findable by its cell, and the parts resting on it or on its new cell are woken.
    // Movement sets the cell when a move starts; the pixel position is left as it is.
    void SetCell(int x, int y);
    // Makes the part's list update it again in UpdateAll. Needed only by code that writes a
    // listed part's movement fields (IsMoving, MoveQueue, Started) itself; SetCell wakes too.
    void Wake();

    // Updated once, not moving, no move queued: what every kind needs first to be at rest.
    bool Settled() const
    {
        return Started && !IsMoving && MoveQueueLength == 0;
    }
    // Queues a move behind the ones already queued; false when the queue is full.
    bool QueueMove(int x, int y);
    void ClearMoveQueue();
    // Blits the current frame at the part's place in the view and adds the editor's highlight:
    // Draw without the animation step.
    void DrawPicture(SDL_Surface* surface);

protected:
    // The movement of one frame shared by every kind: first settling, pixel step, queue.
    void UpdateMovement();
};
