// Fuzz target of the level file reader: the input is a level file, read from memory through the
// list's own reader; the parts must be the file's valid records, at most a full grid of them,
// in draw order, with a view inside the level's bounds and a cell index that agrees with the list.
#include "FuzzSupport.h"
#include "app/Globals.h"
#include "world/PartKinds.h"
#include "world/PartList.h"
#include "world/Player.h"
#include "world/ViewPort.h"

namespace {
constexpr size_t RecordSize = 3;
constexpr size_t LevelFileLimit = 256 * 1024;  // what the reader takes of a file at most

struct SRecord {
    int Type, X, Y, Layer;
};

struct SLayers {
    int OfType[LastPartType + 1];
    int Distinct[LastPartType];  // ascending
    int DistinctCount;
};

const SLayers& Layers()
{
    static SLayers layers;
    static bool known = false;
    if (known)
        return layers;
    layers.DistinctCount = 0;
    for (int type = FirstPartType; type <= LastPartType; ++type) {
        CWorldPart* part = CreatePart(type, 0, 0);
        Require(part != nullptr, "every type id 1..26 makes a part");
        int layer = layers.OfType[type] = part->Layer;
        delete part;
        int at = 0;
        while (at < layers.DistinctCount && layers.Distinct[at] < layer)
            ++at;
        if (at < layers.DistinctCount && layers.Distinct[at] == layer)
            continue;
        for (int i = layers.DistinctCount; i > at; --i)
            layers.Distinct[i] = layers.Distinct[i - 1];
        layers.Distinct[at] = layer;
        ++layers.DistinctCount;
    }
    known = true;
    return layers;
}

// The parts a level file must give: its complete records of a known type up to the list's
// capacity, in draw order (ascending layer, then file order). Returns their number.
int ExpectedParts(const uint8_t* data, size_t size, SRecord* sorted)
{
    static SRecord records[MaxParts];
    const SLayers& layers = Layers();
    int count = 0;
    size_t readable = size < LevelFileLimit ? size : LevelFileLimit;
    for (size_t at = 0; at + RecordSize <= readable && count < MaxParts; at += RecordSize) {
        int type = data[at];
        if (type >= FirstPartType && type <= LastPartType)
            records[count++] = {type, static_cast<signed char>(data[at + 1]), static_cast<signed char>(data[at + 2]),
                layers.OfType[type]};
    }
    int placed = 0;
    for (int l = 0; l < layers.DistinctCount; ++l)
        for (int i = 0; i < count; ++i)
            if (records[i].Layer == layers.Distinct[l])
                sorted[placed++] = records[i];
    return count;
}

// Off-grid parts share one chain, which a lookup walks to its end: checking them all would cost a
// square of their number, and a few show whether the chain holds them.
constexpr int CheckedOffGridParts = 64;

bool OnGrid(const CWorldPart& part)
{
    return part.X >= 0 && part.X < GridColumns && part.Y >= 0 && part.Y < GridRows;
}

// The cell index must answer what a scan of the list from the front answers: each cell's parts
// in list order, the first part of each type.
void CheckIndex(const CWorldPartList& list)
{
    static const CWorldPart* lastInCell[GridColumns * GridRows];  // all null between inputs
    static int usedCells[MaxParts];
    int usedCount = 0;
    const CWorldPart* firstOfType[LastPartType + 1] = {};
    int offGrid = 0;
    for (int i = 0; i < list.ItemCount; ++i) {
        const CWorldPart* part = list.Items[i];
        Require(list.Holds(part) && part->ListIndex == i, "every part knows its place in the list");
        if (!firstOfType[part->Type])
            firstOfType[part->Type] = part;
        if (!OnGrid(*part)) {
            if (offGrid++ < CheckedOffGridParts)
                Require(list.FirstAt(part->X, part->Y) != nullptr, "a part off the grid is found at its cell");
            continue;
        }
        const int cell = part->Y * GridColumns + part->X;
        const CWorldPart*& previous = lastInCell[cell];
        Require((previous ? CWorldPartList::NextAt(previous) : list.FirstAt(part->X, part->Y)) == part,
            "a cell's parts come in list order");
        if (!previous)
            usedCells[usedCount++] = cell;
        previous = part;
    }
    for (int i = 0; i < usedCount; ++i) {
        Require(!CWorldPartList::NextAt(lastInCell[usedCells[i]]), "a cell holds no part beyond its last");
        lastInCell[usedCells[i]] = nullptr;
    }
    for (int type = FirstPartType; type <= LastPartType; ++type)
        Require(list.FirstOfType(type) == firstOfType[type], "the first part of each type is the first in the list");
}

void CheckView(const CViewPort& view)
{
    Require(view.Columns == ScreenWidth / TileWidth && view.Rows == ScreenHeight / TileHeight,
        "the view keeps its window size");
    Require(0 <= view.MinColumn && view.MinColumn <= view.Left && view.Right <= view.MaxColumn
            && view.MaxColumn < GridColumns, "the view lies inside the level bounds, inside the grid");
    Require(0 <= view.MinRow && view.MinRow <= view.Top && view.Bottom <= view.MaxRow && view.MaxRow < GridRows,
        "the view lies inside the level bounds, inside the grid (rows)");
    Require(view.PixelLeft == view.Left * TileWidth && view.PixelTop == view.Top * TileHeight,
        "the view's pixels match its cells");
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CWorldPartList list;
    FILE* file = OpenMemory(data, size);
    Require(list.LoadFromStream(file), "a readable stream loads");
    fclose(file);

    static SRecord expected[MaxParts];
    int count = ExpectedParts(data, size, expected);
    Require(list.ItemCount >= 0 && list.ItemCount <= MaxParts, "the list holds at most one part per cell");
    Require(list.ItemCount == count, "every valid record up to the capacity is a part");
    for (int i = 0; i < list.ItemCount; ++i) {
        const CWorldPart* part = list.Items[i];
        Require(part && part->ParentList == &list, "every part belongs to the list");
        Require(part->Type == expected[i].Type && part->X == expected[i].X && part->Y == expected[i].Y,
            "the parts are the file's records in draw order");
        Require(i == 0 || list.Items[i - 1]->Layer <= part->Layer, "the list is sorted by layer");
    }
    // Every screen that shows a level fits its view to it.
    static CViewPort view;
    view.FitToLevel(list);
    CheckView(view);
    CheckIndex(list);

    // Every screen that shows a level asks for its player next; a player made then is indexed too.
    const int loaded = list.ItemCount;
    const CWorldPart* player = list.FindOrCreatePlayer();
    Require(player && player->Type == TypePlayer && player->ParentList == &list, "a level always has a player");
    Require(list.ItemCount <= MaxParts, "making a player keeps the capacity");
    if (list.ItemCount != loaded)
        CheckIndex(list);
    list.RemoveAll();
    return 0;
}
