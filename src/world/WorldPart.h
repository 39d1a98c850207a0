// The base of every level part: cell, pixel position, cell-by-cell movement and its look.
#pragma once

#include "world/PartKinds.h"

class CWorldPartList;
struct SPartState;

struct SCell {
    int X, Y;
};

// Room for queued moves; the pick-up and drop rule queues two at a time.
constexpr int MoveQueueCapacity = 8;

class CWorldPart {
public:
    int MoveTick;        // Update calls counted while moving, up to MoveDelay
    bool Started;        // OnArrived has run once from Update
    int Type;            // type id 1..26
    int Speed;           // pixels per movement step
    int MoveDelay;       // Update calls let pass between two steps
    int StepX, StepY;    // pixels added per step of the current move
    int PixelX, PixelY;  // level pixel of the top-left corner
    int AnimFrame;       // column of the look's picture strip that is shown
    int X, Y;            // cell; during a move already the target
    int Layer;           // draw order, ascending
    int Group;           // PartGroup
    int Look;            // PartLook: the picture of the kind; LookNone for none
    SCell MoveQueue[MoveQueueCapacity]; // cells still to move to, oldest first
    int MoveQueueLength;
    CWorldPartList* ParentList; // the list the part was added to, not owned
    bool IsMoving;
    bool Selected;       // shown with the editor's highlight box

    // Kept by the list that holds the part, for its lookups by cell; not part of the rules.
    int ListIndex;              // the part's place in ParentList's Items; -1 outside any list
    CWorldPart* PrevInCell;     // the parts of the same cell (or of the cells off the grid),
    CWorldPart* NextInCell;     // in list order
    int RestRule;               // PartRestRule of the kind

    CWorldPart(int x, int y, int type, int layer, int group, int speed, int look);
    // A part of a kind of the table, with its constants and rest rule.
    CWorldPart(int x, int y, const SPartKind& kind);
    virtual void OnArrived();
    // The animation step of a part shown on the screen: the drawing calls it once a frame.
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

protected:
    // The movement of one frame shared by every kind: first settling, pixel step, queue.
    void UpdateMovement();
};
