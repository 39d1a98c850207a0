// stackwit-house-screens SCRIPT SESSION OUTDIR: plays one session of the screens script on the real
// game in the current directory, on the virtual clock, and logs a hash of every displayed frame.
//
// The driver uses only what every version of the game keeps: RunGame(), the virtual clock and
// plain SDL. Each frame wait it writes "FRAME HASH" to OUTDIR/frames.log, saves OUTDIR/NAME.bmp
// at the frames the session asks for, then pushes the session's events of that frame, which the
// game's next poll reads. Script lines (frames absolute, or +N after the previous line's frame):
//   session NAME             starts a session; the lines up to the next one belong to it
//   FRAME tap KEY [N]        key down at FRAME, up N frames later (default 2)
//   FRAME down KEY | up KEY  a key alone
//   FRAME pad BUTTON [N]     a built-in pad button (joystick 0) pressed for N frames
//   FRAME shot NAME          saves the displayed frame as NAME.bmp
//   FRAME quit               a window-close request
//   FRAME limit              from here on a close request every frame: a session that did not
//                            end by itself ends here (the log says so)
// KEY is a name (ctrl, space, shift, alt, return, escape, tab, backspace, up, down, left, right,
// a..z, 0..9) or an SDL key number.
#include "app/Clock.h"
#include "app/Game.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// The game seeds rand() from the time at start-up, and rand() fills the progress files and picks
// the music: a fixed time makes two runs of a session write the same bytes.
extern "C" time_t time(time_t* out) noexcept
{
    const time_t fixed = 1700000000;
    if (out)
        *out = fixed;
    return fixed;
}

namespace {
struct SScheduled {
    unsigned Frame;
    SDL_Event Event;
};

struct SShot {
    unsigned Frame;
    std::string Name;
};

std::vector<SScheduled> Events;
std::vector<SShot> Shots;
unsigned Limit = 0;  // 0: no limit
bool LimitReached = false;
std::string OutDir;
FILE* FrameLog = nullptr;

[[noreturn]] void Fail(const std::string& message)
{
    fprintf(stderr, "stackwit-house-screens: %s\n", message.c_str());
    exit(2);
}

int KeyOf(const std::string& name)
{
    static const std::map<std::string, int> Names = {{"ctrl", SDLK_LCTRL}, {"space", SDLK_SPACE},
        {"shift", SDLK_LSHIFT}, {"alt", SDLK_LALT}, {"return", SDLK_RETURN}, {"escape", SDLK_ESCAPE},
        {"tab", SDLK_TAB}, {"backspace", SDLK_BACKSPACE}, {"up", SDLK_UP}, {"down", SDLK_DOWN},
        {"left", SDLK_LEFT}, {"right", SDLK_RIGHT}};
    auto found = Names.find(name);
    if (found != Names.end())
        return found->second;
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
        return name[0];
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos && name.size() < 4)
        return atoi(name.c_str());
    Fail("unknown key '" + name + "'");
}

void AddKey(unsigned frame, int key, bool down)
{
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = static_cast<SDLKey>(key);
    Events.push_back({frame, event});
}

void AddPad(unsigned frame, int button, bool down)
{
    SDL_Event event = {};
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.which = 0;
    event.jbutton.button = static_cast<Uint8>(button);
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    Events.push_back({frame, event});
}

unsigned ParseCount(const std::string& text, const std::string& line)
{
    if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string::npos)
        Fail("bad number in '" + line + "'");
    return static_cast<unsigned>(atol(text.c_str()));
}

// Reads the lines of one session; false when the script has no such session.
bool ReadSession(const char* path, const std::string& session)
{
    std::ifstream script(path);
    if (!script)
        Fail(std::string("cannot read ") + path);
    std::string line;
    bool inside = false, found = false;
    unsigned frame = 0;
    while (std::getline(script, line)) {
        std::stringstream words(line);
        std::string first, action, argument, count;
        words >> first;
        if (first.empty() || first[0] == '#')
            continue;
        if (first == "session") {
            words >> argument;
            inside = argument == session;
            found = found || inside;
            frame = 0;
            continue;
        }
        if (!inside)
            continue;
        words >> action >> argument >> count;
        frame = first[0] == '+' ? frame + ParseCount(first.substr(1), line) : ParseCount(first, line);
        unsigned hold = count.empty() ? 2 : ParseCount(count, line);
        if (action == "tap") {
            AddKey(frame, KeyOf(argument), true);
            AddKey(frame + hold, KeyOf(argument), false);
        } else if (action == "down" || action == "up") {
            AddKey(frame, KeyOf(argument), action == "down");
        } else if (action == "pad") {
            AddPad(frame, static_cast<int>(ParseCount(argument, line)), true);
            AddPad(frame + hold, static_cast<int>(ParseCount(argument, line)), false);
        } else if (action == "shot" && !argument.empty()) {
            Shots.push_back({frame, argument});
        } else if (action == "quit") {
            SDL_Event event = {};
            event.type = SDL_QUIT;
            Events.push_back({frame, event});
        } else if (action == "limit") {
            Limit = frame;
        } else {
            Fail("unknown line '" + line + "'");
        }
    }
    return found;
}

// FNV-1a over the visible bytes of every row, so that the padding at a row's end never counts.
unsigned long long HashPixels(SDL_Surface* surface)
{
    unsigned long long hash = 1469598103934665603ULL;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) < 0)
        return 0;
    const int rowBytes = surface->w * surface->format->BytesPerPixel;
    for (int y = 0; y < surface->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < rowBytes; ++x) {
            hash ^= row[x];
            hash *= 1099511628211ULL;
        }
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    return hash;
}

void AfterFrame(unsigned frame)
{
    if (SDL_Surface* surface = SDL_GetVideoSurface()) {
        fprintf(FrameLog, "%u %016llx\n", frame, HashPixels(surface));
        for (const SShot& shot : Shots)
            if (shot.Frame == frame && SDL_SaveBMP(surface, (OutDir + "/" + shot.Name + ".bmp").c_str()) != 0)
                fprintf(FrameLog, "%u shot %s failed\n", frame, shot.Name.c_str());
    }
    for (const SScheduled& item : Events) {
        if (item.Frame == frame) {
            SDL_Event copy = item.Event;
            SDL_PushEvent(&copy);
        }
    }
    if (Limit > 0 && frame >= Limit) {
        if (!LimitReached)
            fprintf(FrameLog, "%u limit reached\n", frame);
        LimitReached = true;
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}
}

int main(int argc, char** argv)
{
    if (argc != 4)
        Fail("usage: stackwit-house-screens SCRIPT SESSION OUTDIR (run in a game directory)");
    if (!ReadSession(argv[1], argv[2]))
        Fail(std::string("no session '") + argv[2] + "' in " + argv[1]);
    OutDir = argv[3];
    FrameLog = fopen((OutDir + "/frames.log").c_str(), "w");
    if (!FrameLog)
        Fail("cannot write " + OutDir + "/frames.log");
    UseVirtualClock(AfterFrame);
    const int status = RunGame();
    fprintf(FrameLog, "end %u status %d\n", VirtualFrameCount(), status);
    fclose(FrameLog);
    return 0;
}
