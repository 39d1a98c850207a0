// stackwit-frames: runs frames of a level with "Right" held, for instruction counts under
// callgrind (scripts/bench.sh) and for peak memory.
//   stackwit-frames levels DIR            writes the bench levels into DIR
//   stackwit-frames world LEVEL FRAMES    the world frame: input tick, the animation of drawing,
//                                         advancing the parts; no pixels
//   stackwit-frames play LEVEL FRAMES     the play screen as the game runs it, in a game directory
//   stackwit-frames editor LEVEL FRAMES   the level editor on the level, in a game directory
//   stackwit-frames hint LEVEL FRAMES     the play screen with the hint asked for at frame 20 and
//                                         nothing held: the search's frames, the worst one timed
// Each run prints the frames run, a digest of the parts' final state and the peak resident memory;
// the screens also whether they were left before the quit (the level was solved).
#include "BenchLevels.h"

#include "app/Clock.h"
#include "app/Game.h"
#include "app/Globals.h"
#include "input/Input.h"
#include "packs/Packs.h"
#include "play/Hint.h"
#include "screens/Screens.h"
#include "ui/LevelView.h"
#include "ui/Skins.h"
#include "world/Box.h"
#include "world/PartList.h"
#include "world/PlayRules.h"
#include "world/Player.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {
unsigned FrameLimit = 0;
// The hint's run: the frame it is asked at, and each frame's time while it thinks.
constexpr unsigned HintAskFrame = 20;
bool HintRun = false;
std::chrono::steady_clock::time_point LastFrame;
double WorstThinkingMicros = 0;
unsigned ThinkingFrames = 0;

int Usage()
{
    fprintf(stderr, "usage: stackwit-frames levels DIR | (world|play|editor|hint) LEVEL FRAMES\n");
    return 2;
}

long PeakKilobytes()
{
    FILE* status = fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long peak = -1;
    while (fgets(line, sizeof line, status))
        if (strncmp(line, "VmHWM:", 6) == 0)
            peak = atol(line + 6);
    fclose(status);
    return peak;
}

void Mix(unsigned long long& hash, long value)
{
    hash = (hash ^ static_cast<unsigned long long>(value)) * 1099511628211ull;
}

// Everything the rules and the view keep, folded into one number that two builds can compare.
unsigned long long Digest(const CWorldPartList& list)
{
    unsigned long long hash = 1469598103934665603ull;
    for (int i = 0; i < list.ItemCount; ++i) {
        const CWorldPart* part = list.Items[i];
        const long fields[] = {part->Type, part->X, part->Y, part->PixelX, part->PixelY, part->IsMoving,
            part->MoveQueueLength, part->AnimFrame, part->Started};
        for (long field : fields)
            Mix(hash, field);
        if (part->Type == TypePlayer) {
            const CPlayer* player = static_cast<const CPlayer*>(part);
            Mix(hash, player->Facing);
            Mix(hash, player->AnimPhase);
            Mix(hash, player->AnimFrames);
        } else if (part->Type == TypeBox) {
            Mix(hash, static_cast<const CBox*>(part)->Carried);
        }
    }
    const CViewPort& view = Camera;
    const long fields[] = {view.Left, view.Top, view.PixelLeft, view.PixelTop, view.BackgroundX, view.BackgroundY};
    for (long field : fields)
        Mix(hash, field);
    return hash;
}

void Report(unsigned frames, const CWorldPartList& list)
{
    printf("frames %u\nparts %d\ndigest %016llx\npeak-kb %ld\n", frames, list.ItemCount, Digest(list), PeakKilobytes());
}

SDL_Surface* Blank(int width, int height)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
}

// The frames measured by callgrind's --toggle-collect: only the world's own work. Drawing's
// share is the animation of the parts in view; the pixels belong to the whole play frame.
__attribute__((noinline)) void RunWorldFrames(CWorldPartList& list, CPlayer* player, unsigned frames)
{
    CPlayTick tick;
    SPlayInput right = {};
    right.Right = true;
    for (unsigned i = 0; i < frames; ++i) {
        tick.Run(list, Camera, player, right);
        AnimateParts(list, Camera);
        list.UpdateAll();
        Camera.FollowPlayers(list);
    }
}

int RunWorld(const char* level, unsigned frames)
{
    // Only the player's walk cycle changes what drawing leaves behind; it needs its strip.
    Images[ImagePlayer] = Blank(16 * TileWidth, TileHeight);
    static CWorldPartList list;
    if (!list.Load(level)) {
        fprintf(stderr, "stackwit-frames: cannot read %s\n", level);
        return 2;
    }
    CPlayer* player = list.FindOrCreatePlayer();
    Camera.FitToLevel(list);
    Camera.ResetBackgroundOffsets(player);
    RunWorldFrames(list, player, frames);
    Report(frames, list);
    return 0;
}

void PushKey(int key, bool down)
{
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = static_cast<SDLKey>(key);
    SDL_PushEvent(&event);
}

void QuitAfterLimit(unsigned frame)
{
    if (HintRun) {
        // The frame just ended took the time since the last call; it thought when the search is
        // still under way or has just ended in it.
        const auto now = std::chrono::steady_clock::now();
        const double micros = std::chrono::duration<double, std::micro>(now - LastFrame).count();
        LastFrame = now;
        if (frame > HintAskFrame + 1 && (PlayHintStatus() == HintThinking || ThinkingFrames == 0)) {
            ThinkingFrames += PlayHintStatus() == HintThinking ? 1 : 0;
            WorstThinkingMicros = micros > WorstThinkingMicros ? micros : WorstThinkingMicros;
        }
        if (frame == HintAskFrame)
            PushKey(SDLK_h, true);
        if (frame == HintAskFrame + 1)
            PushKey(SDLK_h, false);
    }
    if (frame < FrameLimit)
        return;
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// A real start-up in the current directory, the level in WorldParts, "Right" held from the
// first frame, and a quit once the frames have run on the virtual clock.
int RunOneScreen(ScreenState state, bool editor, const char* level, unsigned frames)
{
    if (!StartUp())
        return 2;
    // The hint reads the level from its pack: the level becomes the only one of a pack of its own.
    if (HintRun) {
        FILE* from = fopen(level, "rb");
        static unsigned char bytes[LevelFileCapacity + 1];
        const size_t size = from ? fread(bytes, 1, sizeof bytes, from) : 0;
        if (from)
            fclose(from);
        mkdir("levelpacks/Hint_Bench", 0755);
        FILE* to = fopen("levelpacks/Hint_Bench/level1.lev", "wb");
        if (to) {
            fwrite(bytes, 1, size, to);
            fclose(to);
        }
        ScanLevelPacks();
        for (int i = 0; i < PackCount; ++i) {
            SelectPack(i);
            if (strcmp(CurrentPackDir, "Hint_Bench") == 0)
                break;
        }
        level = "levelpacks/Hint_Bench/level1.lev";
    }
    if (!WorldParts.Load(level)) {
        fprintf(stderr, "stackwit-frames: cannot read %s\n", level);
        ShutDown();
        return 2;
    }
    EditorMode = editor;
    SelectedLevel = UnlockedLevel = LevelCount = 1;
    {
        // The first input state switches joystick reporting on, which drops pending events.
        CInput first(13);
    }
    if (!HintRun)
        PushKey(SDLK_RIGHT, true);
    FrameLimit = frames;
    LastFrame = std::chrono::steady_clock::now();
    UseVirtualClock(QuitAfterLimit);
    RunScreen(state);
    Report(VirtualFrameCount(), WorldParts);
    if (HintRun)
        printf("hint-status %d\nthinking-frames %u\nworst-thinking-frame-us %.0f\n", PlayHintStatus(), ThinkingFrames,
            WorstThinkingMicros);
    // The screen left by itself before the quit: holding Right solved the level.
    printf("left-screen %d\n", CurrentScreen != StateQuit ? 1 : 0);
    UseRealClock();
    ShutDown();
    return 0;
}
}

int main(int argc, char** argv)
{
    if (argc == 3 && strcmp(argv[1], "levels") == 0)
        return WriteBenchLevels(argv[2]) ? 0 : 2;
    if (argc != 4)
        return Usage();
    unsigned frames = static_cast<unsigned>(strtoul(argv[3], nullptr, 10));
    if (strcmp(argv[1], "world") == 0)
        return RunWorld(argv[2], frames);
    if (strcmp(argv[1], "play") == 0)
        return RunOneScreen(StatePlay, false, argv[2], frames);
    if (strcmp(argv[1], "editor") == 0)
        return RunOneScreen(StateLevelEditor, true, argv[2], frames);
    if (strcmp(argv[1], "hint") == 0) {
        HintRun = true;
        return RunOneScreen(StatePlay, false, argv[2], frames);
    }
    return Usage();
}
