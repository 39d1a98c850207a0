// The solver's resting states, their restoring into a part list, and the breadth-first search.
#include "play/Solver.h"

#include "world/Grid.h"
#include "world/Box.h"
#include "world/CellModel.h"
#include "world/PartKinds.h"
#include "world/Player.h"
#include "world/WorldState.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
constexpr int BoxBytes = 3;     // column, row, carrier (0 none, else 1 + the player's number)
constexpr int PlayerBytes = 8;  // column, row, facing, flags, pixel offsets, steps
constexpr unsigned char PlayerMoving = 1, PlayerClimbLeft = 2, PlayerClimbRight = 4;
// The search stops before its tables outgrow this.
constexpr size_t MemoryBound = size_t(900) << 20;

bool IsMover(const CWorldPart* part)
{
    return part->Type == TypePlayer || part->Type == TypeBox;
}

unsigned char Byte(int value)
{
    return static_cast<unsigned char>(value & 0xFF);
}

int Signed(unsigned char value)
{
    return static_cast<signed char>(value);
}

bool InGrid(int x, int y)
{
    return x >= 0 && x < GridColumns && y >= 0 && y < GridRows;
}

// The number of each player in list order, by its place in the list; -1 for the other parts.
std::vector<int> PlayerNumbers(const SWorldState& world)
{
    std::vector<int> numbers(world.PartCount, -1);
    int number = 0;
    for (int i = 0; i < world.PartCount; ++i)
        if (world.Parts[i].Type == TypePlayer)
            numbers[i] = number++;
    return numbers;
}

// Writes the movers of a captured list in list order.
void WriteMovers(const SWorldState& world, const std::vector<int>& playerNumbers, unsigned char* out)
{
    // A carrier that is no player of the list (which no rule makes) is written as 254.
    auto numberOf = [&playerNumbers](int index) {
        return index >= 0 && index < static_cast<int>(playerNumbers.size()) && playerNumbers[index] >= 0
            ? playerNumbers[index]
            : 254;
    };
    for (int i = 0; i < world.PartCount; ++i) {
        const SPartState& part = world.Parts[i];
        if (part.Type == TypeBox) {
            out[0] = Byte(part.X);
            out[1] = Byte(part.Y);
            out[2] = part.Box.Carried ? Byte(1 + numberOf(part.Box.Carrier)) : 0;
            out += BoxBytes;
        } else if (part.Type == TypePlayer) {
            const SPlayerState& player = part.Player;
            out[0] = Byte(part.X);
            out[1] = Byte(part.Y);
            out[2] = Byte(player.Facing);
            out[3] = (part.IsMoving ? PlayerMoving : 0) | (player.ClimbLeftPending ? PlayerClimbLeft : 0)
                | (player.ClimbRightPending ? PlayerClimbRight : 0);
            out[4] = Byte(part.PixelX - part.X * TileWidth);
            out[5] = Byte(part.PixelY - part.Y * TileHeight);
            out[6] = Byte(part.StepX);
            out[7] = Byte(part.StepY);
            out += PlayerBytes;
        }
    }
}

int StateBytes(const CWorldPartList& list)
{
    int bytes = 0;
    for (int i = 0; i < list.ItemCount; ++i)
        bytes += list.Items[i]->Type == TypeBox ? BoxBytes : list.Items[i]->Type == TypePlayer ? PlayerBytes : 0;
    return bytes;
}

bool AtRest(const SPartState& part)
{
    return !part.IsMoving && part.MoveQueueLength == 0 && part.Started && part.PixelX == part.X * TileWidth
        && part.PixelY == part.Y * TileHeight;
}

// The cells any moving part can ever be in: where they start, and the cells of the grid reachable
// from there in steps sideways, up or down through cells without a tile, for no rule moves a part
// into a tile or off the grid. Every lookup of the rules is at a moving part's cell or at one of
// its eight neighbours.
class CReach {
public:
    explicit CReach(const CWorldPartList& level)
    {
        for (int y = 0; y < GridRows; ++y)
            for (int x = 0; x < GridColumns; ++x)
                Solid[y][x] = Reached[y][x] = false;
        for (int i = 0; i < level.ItemCount; ++i) {
            const CWorldPart* part = level.Items[i];
            if (!IsMover(part) && part->Group == GroupSolid && InGrid(part->X, part->Y))
                Solid[part->Y][part->X] = true;
        }
        std::vector<SCell> todo;
        for (int i = 0; i < level.ItemCount; ++i) {
            const CWorldPart* part = level.Items[i];
            if (!IsMover(part))
                continue;
            Starts.push_back(SCell{part->X, part->Y});
            if (InGrid(part->X, part->Y) && !Reached[part->Y][part->X]) {
                Reached[part->Y][part->X] = true;
                todo.push_back(SCell{part->X, part->Y});
            } else if (!InGrid(part->X, part->Y)) {
                todo.push_back(SCell{part->X, part->Y});
            }
        }
        const SCell sides[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        while (!todo.empty()) {
            SCell cell = todo.back();
            todo.pop_back();
            for (const SCell& side : sides) {
                int x = cell.X + side.X, y = cell.Y + side.Y;
                if (InGrid(x, y) && !Solid[y][x] && !Reached[y][x]) {
                    Reached[y][x] = true;
                    todo.push_back(SCell{x, y});
                }
            }
        }
    }

    // Whether a rule can ever look at the cell: it lies next to (or in) a reachable cell.
    bool Near(int x, int y) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (InGrid(x + dx, y + dy) && Reached[y + dy][x + dx])
                    return true;
        for (const SCell& start : Starts)
            if (start.X - x <= 1 && x - start.X <= 1 && start.Y - y <= 1 && y - start.Y <= 1)
                return true;
        return false;
    }

private:
    bool Solid[GridRows][GridColumns];
    bool Reached[GridRows][GridColumns];
    std::vector<SCell> Starts;
};

// The states found so far, numbered in the order found, each with the shortest way known to it;
// open addressing over the numbers finds a state again. States live in blocks, so that the table
// grows without copying them.
class CStateTable {
public:
    struct SInfo {
        uint32_t Parent;
        uint16_t Cost;   // actions from the start
        uint16_t Bound;  // at least this many more actions to the exit
        char Action;     // the last action of the way; 0 for the start
        bool Expanded;
    };

    explicit CStateTable(int stateSize) : Size(stateSize), Slots(1 << 16, 0) {}

    const unsigned char* State(uint32_t number) const
    {
        return States[number / BlockStates].get() + size_t(number % BlockStates) * Size;
    }
    SInfo& Info(uint32_t number)
    {
        return Infos[number / BlockStates][number % BlockStates];
    }
    uint32_t Count() const
    {
        return Number;
    }
    // What the table holds now, and would hold while its slots grow once more.
    size_t MemoryNeeded() const
    {
        size_t blocks = States.size() * BlockStates * (size_t(Size) + sizeof(SInfo));
        return blocks + 3 * Slots.size() * sizeof(uint64_t);
    }
    // Adds a state, or shortens the way to a known one that is still to be expanded. The state's
    // number, and whether it is to be expanded from this way on.
    uint32_t Insert(const unsigned char* state, const SInfo& way, bool& open)
    {
        if ((size_t(Number) + 1) * 4 > Slots.size() * 3)
            Grow();
        size_t mask = Slots.size() - 1;
        uint64_t hash = Hash(state);
        uint64_t tag = hash & TagMask;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            uint64_t entry = Slots[slot];
            if (entry == 0) {
                uint32_t number = Number++;
                if (number % BlockStates == 0) {
                    States.emplace_back(new unsigned char[size_t(BlockStates) * Size]);
                    Infos.emplace_back(new SInfo[BlockStates]);
                }
                memcpy(States.back().get() + size_t(number % BlockStates) * Size, state, Size);
                Info(number) = way;
                Slots[slot] = tag | (number + 1);
                open = true;
                return number;
            }
            uint32_t known = static_cast<uint32_t>(entry) - 1;
            if ((entry & TagMask) == tag && memcmp(State(known), state, Size) == 0) {
                SInfo& info = Info(known);
                open = !info.Expanded && way.Cost < info.Cost;
                if (open)
                    info = way;
                return known;
            }
        }
    }
    std::string PathTo(uint32_t number)
    {
        std::string path;
        for (; Info(number).Action != 0; number = Info(number).Parent)
            path.insert(path.begin(), Info(number).Action);
        return path;
    }

private:
    static constexpr uint32_t BlockStates = 1 << 16;
    // A slot holds the state's number + 1 and, above it, high bits of its hash to tell most
    // other states apart without reading them.
    static constexpr uint64_t TagMask = ~uint64_t(0) << 32;

    uint64_t Hash(const unsigned char* state) const
    {
        uint64_t hash = 0x9E3779B97F4A7C15ull;
        int i = 0;
        for (; i + 8 <= Size; i += 8) {
            uint64_t word;
            memcpy(&word, state + i, 8);
            hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
            hash ^= hash >> 32;
        }
        for (; i < Size; ++i)
            hash = (hash ^ state[i]) * 0x100000001B3ull;
        // Mixes every bit into every other: the slot comes from the low bits, the tag from the high.
        hash ^= hash >> 33;
        hash *= 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 33;
        hash *= 0xC4CEB9FE1A85EC53ull;
        return hash ^ (hash >> 33);
    }
    void Grow()
    {
        std::vector<uint64_t> old;
        old.swap(Slots);
        Slots.assign(old.size() * 2, 0);
        size_t mask = Slots.size() - 1;
        for (uint64_t entry : old) {
            if (entry == 0)
                continue;
            size_t slot = Hash(State(static_cast<uint32_t>(entry) - 1)) & mask;
            while (Slots[slot] != 0)
                slot = (slot + 1) & mask;
            Slots[slot] = entry;
        }
    }

    int Size;
    uint32_t Number = 0;
    std::vector<uint64_t> Slots;  // 0 for a free slot
    std::vector<std::unique_ptr<unsigned char[]>> States;
    std::vector<std::unique_ptr<SInfo[]>> Infos;
};

// Breadth-first in rounds of cost plus bound: with no bound, round n expands the states n actions
// from the start. No action moves the player more than one column or raises it more than one row,
// so the bound only ever drops by one per action, a state is expanded once it is reached the
// shortest way, and the first round that holds a solution's length ends the search.
template <typename TWorld>
void Search(TWorld& world, const unsigned char* start, const SSearchOptions& options, SSearchResult& result)
{
    const bool guided = options.Guided;
    SPlayInput inputs[PlayActionKindCount];
    for (int i = 0; i < PlayActionKindCount; ++i)
        inputs[i] = ActionInput(static_cast<PlayAction>(i));
    CStateTable table(world.StateSize);
    std::vector<std::vector<uint32_t>> rounds;
    auto schedule = [&rounds](uint32_t number, size_t round) {
        if (rounds.size() <= round)
            rounds.resize(round + 1);
        rounds[round].push_back(number);
    };
    bool open;
    world.Restore(start);
    CStateTable::SInfo way = {0, 0, static_cast<uint16_t>(guided ? world.Bound() : 0), 0, false};
    schedule(table.Insert(start, way, open), way.Bound);
    std::vector<unsigned char> state(world.StateSize + 1);
    size_t best = SIZE_MAX;  // length of the best solution found
    uint32_t bestFrom = 0;
    char bestAction = 0;
    for (size_t round = 0; round < rounds.size() && round < best; ++round) {
        for (size_t k = 0; k < rounds[round].size() && round < best; ++k) {
            uint32_t number = rounds[round][k];
            CStateTable::SInfo& info = table.Info(number);
            if (info.Expanded || size_t(info.Cost) + info.Bound != round)
                continue;
            info.Expanded = true;
            const uint16_t cost = info.Cost;
            if (cost == UINT16_MAX) {
                result.TooLarge = true;
                result.States = table.Count();
                return;
            }
            for (int i = 0; i < PlayActionKindCount; ++i) {
                world.Restore(table.State(number));
                ActResult step = world.Step(inputs[i]);
                if (step == ActSolved && size_t(cost) + 1 < best) {
                    best = size_t(cost) + 1;
                    bestFrom = number;
                    bestAction = PlayActionLetters[i];
                    // Without a bound every solution found in this round is equally short.
                    if (!guided)
                        best = round;
                }
                if (step != ActPlaying)
                    continue;
                world.Capture(state.data());
                // An action that changed nothing (a turn towards a wall, a pick-up of nothing).
                if (memcmp(state.data(), table.State(number), world.StateSize) == 0)
                    continue;
                way = {number, static_cast<uint16_t>(cost + 1), static_cast<uint16_t>(guided ? world.Bound() : 0),
                    PlayActionLetters[i], false};
                uint32_t reached = table.Insert(state.data(), way, open);
                if (open)
                    schedule(reached, size_t(way.Cost) + way.Bound);
            }
            if (table.MemoryNeeded() + rounds.size() * sizeof(rounds[0]) + rounds[round].capacity() * 4 * 3
                    > MemoryBound
                || (options.StateLimit != 0 && table.Count() > options.StateLimit)) {
                result.TooLarge = true;
                result.States = table.Count();
                return;
            }
        }
        std::vector<uint32_t>().swap(rounds[round]);
    }
    result.States = table.Count();
    if (bestAction != 0) {
        result.Solved = true;
        result.Actions = table.PathTo(bestFrom) + bestAction;
    }
}


// One level played both ways at once, the same way: a state is one the player who acts at the
// first open gate reaches, and an action from it is kept only when the patient player, playing it
// once that state has settled, reaches the same state as the quick one once that has settled
// (or both reach the exit door with it). A solution found replays with act and with settle, and
// passes through the same settled states both ways.
template <typename TWorld>
class CSameEitherWay {
public:
    int StateSize = 0;

    // The quick side plays at the open gate, the patient side settled.
    CSameEitherWay(TWorld& quick, TWorld& patient)
        : Quick(quick), Patient(patient), From(quick.StateSize), To(quick.StateSize), Settled(patient.StateSize),
          Reached(patient.StateSize)
    {
        StateSize = quick.StateSize;
    }
    void Restore(const unsigned char* state)
    {
        memcpy(From.data(), state, StateSize);
        Quick.Restore(state);
    }
    void Capture(unsigned char* state)
    {
        memcpy(state, To.data(), StateSize);
    }
    ActResult Step(const SPlayInput& input)
    {
        ActResult quick = Quick.Step(input);
        if (quick == ActPlaying)
            Quick.Capture(To.data());
        // The patient side waits from the quick side's state for everything to settle.
        Patient.Restore(From.data());
        ActResult patient = Patient.Step(input);
        if (quick != patient || quick == ActStuck)
            return ActStuck;
        if (quick == ActSolved)
            return ActSolved;
        Patient.Capture(Reached.data());
        // The quick side's state settled, by an action that holds nothing.
        Patient.Restore(To.data());
        if (Patient.Step(SPlayInput()) != ActPlaying)
            return ActStuck;
        Patient.Capture(Settled.data());
        return Settled == Reached ? ActPlaying : ActStuck;
    }
    // The quick side's bound, its player where the last action left it.
    int Bound() const
    {
        return Quick.Bound();
    }

private:
    TWorld& Quick;
    TWorld& Patient;
    std::vector<unsigned char> From, To, Settled, Reached;
};
}

bool MoversAtRest(const SWorldState& world, int driven)
{
    for (int i = 0; i < world.PartCount; ++i)
        if ((world.Parts[i].Type == TypeBox || i == driven) && !AtRest(world.Parts[i]))
            return false;
    return true;
}

bool CaptureRestingState(const CWorldPartList& list, const CPlayer* player, SRestingState& state)
{
    // Left uninitialised: capturing writes every part the list holds.
    std::unique_ptr<SWorldState> world(new SWorldState);
    list.CaptureState(*world);
    const int driven = list.Holds(player) ? player->ListIndex : -1;
    if (!MoversAtRest(*world, driven))
        return false;
    state.assign(StateBytes(list), 0);
    WriteMovers(*world, PlayerNumbers(*world), state.data());
    return true;
}

CRestingWorld::CRestingWorld() = default;
CRestingWorld::~CRestingWorld() = default;

void CRestingWorld::Build(const CWorldPartList& level)
{
    CReach reach(level);
    const CWorldPart* firstExit = level.FirstOfType(TypeExit);
    for (int i = 0; i < level.ItemCount; ++i) {
        const CWorldPart* part = level.Items[i];
        if (IsMover(part) || part == firstExit || reach.Near(part->X, part->Y)) {
            CWorldPart* copy = CreatePart(part->Type, part->X, part->Y);
            if (copy && !List.Add(copy))
                delete copy;
        }
    }
    for (int i = 0; i < List.ItemCount; ++i) {
        CWorldPart* part = List.Items[i];
        if (IsMover(part))
            Movers.push_back(i);
        if (part->Type == TypePlayer)
            Players.push_back(i);
    }
    StateSize = StateBytes(List);
    Sim.List = &List;
    Sim.Player = Players.empty() ? nullptr : static_cast<CPlayer*>(List.Items[Players[0]]);
    Held.reset(new SWorldState);
    List.CaptureState(*Held);
    Numbers = PlayerNumbers(*Held);
    LevelNumbers.assign(level.ItemCount, -1);
    int number = 0;
    for (int i = 0; i < level.ItemCount; ++i)
        if (level.Items[i]->Type == TypePlayer) {
            LevelPlayer = LevelPlayer < 0 ? i : LevelPlayer;
            LevelNumbers[i] = number++;
        }
}

bool CRestingWorld::ReadRest(const SWorldState& level, unsigned char* state) const
{
    if (level.PartCount != static_cast<int>(LevelNumbers.size()) || !MoversAtRest(level, LevelPlayer))
        return false;
    WriteMovers(level, LevelNumbers, state);
    return true;
}

ActResult CRestingWorld::Start(unsigned char* state)
{
    if (RunFrame(Sim, SPlayInput()))
        return ActSolved;
    ActResult result = WaitBeforeAction(Sim, Timing);
    if (result == ActPlaying)
        Capture(state);
    return result;
}

void CRestingWorld::Capture(unsigned char* state)
{
    List.CaptureState(*Held);
    WriteMovers(*Held, Numbers, state);
}

void CRestingWorld::Restore(const unsigned char* state)
{
    // The movers of the last captured state take the resting state's places; the other parts
    // are scenery, the same in every resting state.
    for (int index : Movers) {
        SPartState& part = Held->Parts[index];
        part.X = Signed(state[0]);
        part.Y = Signed(state[1]);
        part.PixelX = part.X * TileWidth;
        part.PixelY = part.Y * TileHeight;
        part.StepX = part.StepY = 0;
        part.MoveTick = 0;
        part.IsMoving = false;
        part.MoveQueueLength = 0;
        part.Started = true;
        if (part.Type == TypeBox) {
            part.Box.Carried = state[2] != 0;
            const size_t carrier = state[2] - 1u;
            part.Box.Carrier = part.Box.Carried && carrier < Players.size() ? Players[carrier] : -1;
            state += BoxBytes;
        } else {
            SPlayerState& player = part.Player;
            player.Facing = state[2];
            part.IsMoving = (state[3] & PlayerMoving) != 0;
            player.ClimbLeftPending = (state[3] & PlayerClimbLeft) != 0;
            player.ClimbRightPending = (state[3] & PlayerClimbRight) != 0;
            part.PixelX += Signed(state[4]);
            part.PixelY += Signed(state[5]);
            part.StepX = Signed(state[6]);
            part.StepY = Signed(state[7]);
            state += PlayerBytes;
        }
    }
    List.RestoreState(*Held);
}

int CRestingWorld::Bound() const
{
    const CWorldPart* exit = List.FirstOfType(TypeExit);
    if (!exit || !Sim.Player)
        return 0;
    int columns = abs(Sim.Player->X - exit->X);
    int rows = Sim.Player->Y - exit->Y;
    return columns > rows ? columns : rows;
}

ActResult CRestingWorld::Step(const SPlayInput& input)
{
    ActResult result = RunAction(Sim, input, Timing);
    return result == ActPlaying ? WaitBeforeAction(Sim, Timing) : result;
}

namespace {
// Builds the world the options play the level on and calls visit(world, start) with it and the
// state of its start: a part list or the cell model, played one way, or two of either played
// both ways the same way. The start's result; visit is called only while it is ActPlaying.
template <typename TVisit>
ActResult VisitLevelWorld(const CWorldPartList& level, const SSearchOptions& options, bool& cellModel, TVisit visit)
{
    cellModel = false;
    if (!options.BothTimings) {
        CRestingWorld world;
        world.Timing = options.Timing;
        world.Build(level);
        std::vector<unsigned char> start(world.StateSize + 1);
        ActResult begin = world.Start(start.data());
        if (begin != ActPlaying)
            return begin;
        auto cells = std::make_unique<CCellWorld>();
        cells->Timing = options.Timing;
        cellModel = options.CellModel && cells->Build(level);
        if (!cellModel) {
            visit(world, start.data());
            return ActPlaying;
        }
        std::unique_ptr<SWorldState> rest(new SWorldState);
        world.List.CaptureState(*rest);
        cells->ReadState(*rest);
        start.assign(cells->StateSize, 0);
        cells->Capture(start.data());
        visit(*cells, start.data());
        return ActPlaying;
    }
    // One part list or cell model plays at the open gate, one settled.
    CRestingWorld worlds[2];
    worlds[0].Timing = TimingOpenGate;
    worlds[1].Timing = TimingSettled;
    for (CRestingWorld& world : worlds)
        world.Build(level);
    std::vector<unsigned char> start(worlds[0].StateSize + 1), settled(worlds[1].StateSize + 1);
    ActResult begin = worlds[0].Start(start.data());
    ActResult settledBegin = worlds[1].Start(settled.data());
    if (begin != ActPlaying || settledBegin != ActPlaying)
        return begin == ActSolved && settledBegin == ActSolved ? ActSolved : ActStuck;
    std::unique_ptr<CCellWorld> cells[2] = {std::make_unique<CCellWorld>(), std::make_unique<CCellWorld>()};
    cellModel = options.CellModel && cells[0]->Build(level) && cells[1]->Build(level);
    if (!cellModel) {
        CSameEitherWay<CRestingWorld> pair(worlds[0], worlds[1]);
        visit(pair, start.data());
        return ActPlaying;
    }
    std::unique_ptr<SWorldState> rest(new SWorldState);
    worlds[0].List.CaptureState(*rest);
    cells[0]->ReadState(*rest);
    cells[1]->ReadState(*rest);
    cells[0]->Timing = TimingOpenGate;
    cells[1]->Timing = TimingSettled;
    start.assign(cells[0]->StateSize, 0);
    cells[0]->Capture(start.data());
    CSameEitherWay<CCellWorld> pair(*cells[0], *cells[1]);
    visit(pair, start.data());
    return ActPlaying;
}
}

SSearchResult Solve(const CWorldPartList& level, const SSearchOptions& options)
{
    SSearchResult result;
    ActResult begin = VisitLevelWorld(level, options, result.CellModel,
        [&options, &result](auto& world, const unsigned char* start) { Search(world, start, options, result); });
    if (begin != ActPlaying)
        result.Solved = begin == ActSolved;
    return result;
}

SSearchResult SolveFrom(const CWorldPartList& now, const SSearchOptions& options)
{
    SSearchResult result;
    const CWorldPart* player = now.FirstOfType(TypePlayer);
    if (!player)
        return result;
    if (LevelSolved(static_cast<const CPlayer*>(player))) {
        result.Solved = true;
        return result;
    }
    std::unique_ptr<SWorldState> rest(new SWorldState);
    now.CaptureState(*rest);
    CRestingWorld world;
    world.Timing = options.Timing;
    world.Build(now);
    std::vector<unsigned char> start(world.StateSize + 1);
    // The copy's first frame starts its scenery; its movers then take the state of the list.
    world.Start(start.data());
    world.Capture(start.data());
    if (!world.ReadRest(*rest, start.data()))
        return result;
    auto cells = std::make_unique<CCellWorld>();
    cells->Timing = options.Timing;
    result.CellModel = options.CellModel && cells->Build(now);
    if (!result.CellModel) {
        Search(world, start.data(), options, result);
        return result;
    }
    cells->ReadState(*rest);
    start.assign(cells->StateSize + 1, 0);
    cells->Capture(start.data());
    Search(*cells, start.data(), options, result);
    return result;
}

namespace {
constexpr uint32_t NextSolved = UINT32_MAX;       // the action solves the level
constexpr uint32_t NextNowhere = UINT32_MAX - 1;  // the world never comes to rest after it

// Where each action leads from each state of an explored graph, in blocks as the states are.
class CSuccessors {
public:
    uint32_t* Add()
    {
        if (Count % BlockStates == 0)
            Blocks.emplace_back(new uint32_t[size_t(BlockStates) * PlayActionKindCount]);
        return At(Count++);
    }
    uint32_t* At(uint32_t state)
    {
        return Blocks[state / BlockStates].get() + size_t(state % BlockStates) * PlayActionKindCount;
    }
    size_t Memory() const
    {
        return Blocks.size() * size_t(BlockStates) * PlayActionKindCount * sizeof(uint32_t);
    }

private:
    static constexpr uint32_t BlockStates = 1 << 16;
    uint32_t Count = 0;
    std::vector<std::unique_ptr<uint32_t[]>> Blocks;
};

// Every resting state from the start, numbered breadth-first, and its successor by each action
// (itself for an action that changes nothing). False when the graph would outgrow the memory
// bound or the state limit.
template <typename TWorld>
bool Explore(TWorld& world, const unsigned char* start, uint32_t stateLimit, CSuccessors& next, uint32_t& count)
{
    SPlayInput inputs[PlayActionKindCount];
    for (int i = 0; i < PlayActionKindCount; ++i)
        inputs[i] = ActionInput(static_cast<PlayAction>(i));
    // Only the numbers of the states count here: no way to them is kept.
    CStateTable table(world.StateSize);
    const CStateTable::SInfo none = {0, 0, 0, 0, true};
    bool open;
    table.Insert(start, none, open);
    std::vector<unsigned char> state(world.StateSize + 1);
    for (uint32_t number = 0; number < table.Count(); ++number) {
        uint32_t* out = next.Add();
        for (int i = 0; i < PlayActionKindCount; ++i) {
            world.Restore(table.State(number));
            ActResult step = world.Step(inputs[i]);
            if (step != ActPlaying) {
                out[i] = step == ActSolved ? NextSolved : NextNowhere;
                continue;
            }
            world.Capture(state.data());
            out[i] = table.Insert(state.data(), none, open);
        }
        if (table.MemoryNeeded() + next.Memory() > MemoryBound
            || (stateLimit != 0 && table.Count() > stateLimit) || table.Count() >= NextNowhere)
            return false;
    }
    count = table.Count();
    return true;
}

// Which states of an explored graph still reach the exit door: backwards from the states an
// action solves, over each state's predecessors, gathered once.
std::vector<bool> LiveStates(CSuccessors& next, uint32_t count)
{
    std::vector<uint32_t> first(size_t(count) + 1, 0);  // where each state's predecessors begin
    for (uint32_t s = 0; s < count; ++s)
        for (int i = 0; i < PlayActionKindCount; ++i) {
            uint32_t to = next.At(s)[i];
            if (to < count && to != s)
                ++first[to + 1];
        }
    for (uint32_t s = 0; s < count; ++s)
        first[s + 1] += first[s];
    std::vector<uint32_t> from(first[count]);
    std::vector<uint32_t> fill(first.begin(), first.end() - 1);
    for (uint32_t s = 0; s < count; ++s)
        for (int i = 0; i < PlayActionKindCount; ++i) {
            uint32_t to = next.At(s)[i];
            if (to < count && to != s)
                from[fill[to]++] = s;
        }
    std::vector<uint32_t>().swap(fill);
    std::vector<bool> live(count, false);
    std::vector<uint32_t> todo;
    for (uint32_t s = 0; s < count; ++s)
        for (int i = 0; i < PlayActionKindCount; ++i)
            if (next.At(s)[i] == NextSolved && !live[s]) {
                live[s] = true;
                todo.push_back(s);
            }
    while (!todo.empty()) {
        uint32_t s = todo.back();
        todo.pop_back();
        for (uint32_t k = first[s]; k < first[s + 1]; ++k)
            if (!live[from[k]]) {
                live[from[k]] = true;
                todo.push_back(from[k]);
            }
    }
    return live;
}

int ActionIndex(char letter)
{
    const char* at = strchr(PlayActionLetters, letter);
    return letter != 0 && at ? static_cast<int>(at - PlayActionLetters) : -1;
}
}

SDepth MeasureDepth(const CWorldPartList& level, const SSearchOptions& options)
{
    SDepth depth;
    depth.Search = Solve(level, options);
    const SSearchResult& search = depth.Search;
    depth.TooLarge = search.TooLarge;
    if (search.TooLarge)
        return depth;
    for (char action : search.Actions)
        depth.Walks += action == 'L' || action == 'R' ? 1 : 0;
    // Without a solution the search has tried every state the level can reach: all are dead.
    if (!search.Solved) {
        depth.Measured = search.States > 0;
        depth.States = depth.DeadStates = search.States;
        return depth;
    }
    CSuccessors next;
    uint32_t count = 0;
    bool explored = false, cellModel;
    VisitLevelWorld(level, options, cellModel, [&](auto& world, const unsigned char* start) {
        explored = Explore(world, start, options.StateLimit, next, count);
    });
    // A level solved before any action has no state to explore.
    if (search.Actions.empty())
        return depth;
    // The predecessors' tables of the backward pass, once the states themselves are gone.
    if (!explored || next.Memory() + size_t(count) * (4 * PlayActionKindCount + 12) > MemoryBound) {
        depth.TooLarge = true;
        return depth;
    }
    std::vector<bool> live = LiveStates(next, count);
    depth.Measured = true;
    depth.States = count;
    for (uint32_t s = 0; s < count; ++s)
        depth.DeadStates += live[s] ? 0 : 1;
    // The solution from the start, state 0, through the graph, to its last action that solves.
    uint32_t at = 0;
    for (size_t k = 0; k < search.Actions.size() && at < count; ++k) {
        const uint32_t* out = next.At(at);
        bool trap = false;
        for (int i = 0; i < PlayActionKindCount; ++i)
            trap = trap || (out[i] < count && !live[out[i]]);
        depth.Traps += trap ? 1 : 0;
        at = out[ActionIndex(search.Actions[k])];
    }
    return depth;
}

int Percent(long part, long whole)
{
    if (whole <= 0)
        return -1;
    const int percent = static_cast<int>((int64_t(part) * 200 + whole) / (int64_t(whole) * 2));
    // 0 and 100 say none and all: a few dead states among many must not read as none.
    return part > 0 && percent == 0 ? 1 : part < whole && percent == 100 ? 99 : percent;
}

bool Replay(CWorldPartList& level, const std::string& actions, long& pickUpsAndDrops, ActTiming timing)
{
    SSimulation sim;
    sim.List = &level;
    sim.Player = level.FindOrCreatePlayer();
    pickUpsAndDrops = 0;
    bool solved = RunFrame(sim, SPlayInput());
    for (size_t i = 0; i < actions.size() && !solved; ++i) {
        SPlayInput input;
        if (!ActionInput(actions[i], input))
            return false;
        ActResult result = RunAction(sim, input, timing);
        if (result == ActStuck)
            return false;
        solved = result == ActSolved;
    }
    if (!solved)
        solved = WaitBeforeAction(sim, timing) == ActSolved;
    pickUpsAndDrops = sim.PickUpsAndDrops;
    return solved;
}
