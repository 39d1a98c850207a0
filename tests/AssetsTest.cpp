// The generated game data: pictures of the right sizes and keys, loadable sounds and music, skin colours.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
// Tests the game's data as files on disk, without starting the game. The picture test runs one
// table of names through CheckImage, first for the default graphics, where each must load, and
// then for each skin, where pictures may be absent. The sound test opens SDL_mixer, loads the
// effects and each music file, and has ModuleSeconds work out the playing time from the raw bytes.
const std::string GameDir = STACKWIT_GAME_DIR;

// The kind decides two things in CheckImage: the size a picture must have, and whether magenta
// must occur in it or must not.
enum ImageKind {
    KindPicture,   // 320 x 240, drawn without key: no magenta anywhere
    KindKeyed,     // a tile with transparent (magenta) pixels
    KindSolid,     // a tile that fills its cell so that neighbours join: no magenta
    KindPlayer,    // the 256 x 16 strip, keyed
    KindOverlay,   // 320 x 240, keyed
    KindLayer,     // wider than the screen, 240 high, keyed
};

struct SImage {
    const char* Name;
    ImageKind Kind;
};

const SImage Images[] = {
    {"intro1.png", KindPicture}, {"intro2.png", KindPicture}, {"intro3.png", KindPicture},
    {"grid.png", KindOverlay}, {"layer2.png", KindLayer}, {"roof1.png", KindSolid}, {"roof2.png", KindSolid},
    {"roofcornerleft.png", KindKeyed}, {"roofcornerright.png", KindKeyed}, {"roofdownright.png", KindKeyed},
    {"roofdownleft.png", KindKeyed}, {"roofcornerboth.png", KindKeyed}, {"door.png", KindKeyed},
    {"floor.png", KindKeyed}, {"box.png", KindKeyed}, {"player.png", KindPlayer}, {"empty.png", KindKeyed},
    {"floorleft.png", KindKeyed}, {"floorright.png", KindKeyed}, {"earthgrassright.png", KindKeyed},
    {"earthgrassleft.png", KindKeyed}, {"earthleft.png", KindSolid}, {"earthright.png", KindSolid},
    {"earthmiddle.png", KindSolid}, {"floatingfloor.png", KindKeyed}, {"floatingfloorleft.png", KindKeyed},
    {"floatingfloorright.png", KindKeyed}, {"floatingfloormiddle.png", KindKeyed}, {"tower.png", KindSolid},
    {"starttower.png", KindSolid}, {"towershaft.png", KindSolid}, {"titlescreen.png", KindPicture},
    {"background.png", KindPicture},
};
// Adding or removing a picture stops the build here; the count of 34 files for a complete skin
// below has to change with it.
static_assert(sizeof Images / sizeof Images[0] == 33, "the game loads 33 pictures");

std::vector<std::string> Entries(const std::string& directory, bool directories)
{
    std::vector<std::string> names;
    DIR* listing = opendir(directory.c_str());
    // A directory that cannot be opened gives an empty list, so the minimum counts in the tests
    // fail instead of the listing.
    if (!listing)
        return names;
    while (dirent* entry = readdir(listing)) {
        std::string name = entry->d_name;
        struct stat status;
        // The leading dot skips hidden files as well as the entries for the directory itself and
        // its parent. The full path is needed because stat would otherwise look in the current
        // directory.
        if (name[0] == '.' || stat((directory + "/" + name).c_str(), &status) != 0)
            continue;
        if (S_ISDIR(status.st_mode) == directories)
            names.push_back(name);
    }
    closedir(listing);
    return names;
}

bool IsMagenta(SDL_Surface* surface, int x, int y)
{
    // Rows are pitch bytes apart, which can be more than width times pixel size because of
    // padding.
    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel;
    Uint32 pixel = 0;
    // Putting the pixel together byte by byte works for 1 to 4 bytes a pixel; a 24-bit pixel could
    // not be read as one integer without touching its neighbour.
    for (int i = 0; i < surface->format->BytesPerPixel; i++)
        pixel |= static_cast<Uint32>(p[i]) << (8 * i); // little-endian byte order
    Uint8 r, g, b, a;
    // SDL resolves masks and palettes here, so indexed and true-colour pictures are compared
    // alike. Alpha is read but plays no part.
    SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
    return r == 255 && g == 0 && b == 255;
}

// Checks one picture of a skin directory; all pictures of ./graphics must exist.
void CheckImage(const std::string& directory, const SImage& image, bool required)
{
    const std::string path = directory + "/" + image.Name;
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        // A skin may leave a picture out, so a failed load counts only where the picture is
        // required.
        EXPECT_FALSE(required) << path << " does not load";
        return;
    }
    int width = 16;
    int height = 16;
    if (image.Kind == KindPicture || image.Kind == KindOverlay)
        width = 320, height = 240;
    if (image.Kind == KindPlayer)
        width = 256;
    if (image.Kind == KindLayer) {
        EXPECT_GT(surface->w, 320) << path;
        // A layer has no fixed width beyond being wider than the screen; taking its own width
        // makes the common check below pass for it.
        width = surface->w;
        height = 240;
    }
    EXPECT_EQ(surface->w, width) << path;
    EXPECT_EQ(surface->h, height) << path;

    // SDL asks for the lock before pixels are read directly, since some surfaces have no valid
    // pixel pointer without it.
    SDL_LockSurface(surface);
    int magenta = 0;
    int edgeMismatches = 0;
    for (int y = 0; y < surface->h; y++) {
        for (int x = 0; x < surface->w; x++)
            magenta += IsMagenta(surface, x, y) ? 1 : 0;
        // The parallax band repeats: its last column must continue into its first.
        if (image.Kind == KindLayer && IsMagenta(surface, 0, y) != IsMagenta(surface, surface->w - 1, y))
            edgeMismatches++;
    }
    SDL_UnlockSurface(surface);
    const bool keyed = image.Kind == KindKeyed || image.Kind == KindPlayer || image.Kind == KindOverlay
        || image.Kind == KindLayer;
    if (keyed)
        EXPECT_GT(magenta, 0) << path << " has no transparent pixel";
    else
        EXPECT_EQ(magenta, 0) << path << " holds the key colour";
    // Up to four of the 240 rows may differ at the seam.
    EXPECT_LE(edgeMismatches, 4) << path << ": the ends of the band do not join";
    SDL_FreeSurface(surface);
}

// Playing time of a four-channel module in seconds, from its order list and its speed commands.
double ModuleSeconds(const std::vector<unsigned char>& bytes)
{
    // The size is tested first, so the signature at bytes 1080 to 1083 is read only when it
    // exists. The result of -1 fails the minimum playing time in the music test.
    if (bytes.size() < 1084 || std::string(bytes.begin() + 1080, bytes.begin() + 1084) != "M.K.")
        return -1.0;
    // These are the format's starting values: a row lasts 6 * 2.5 / 125 = 0.12 seconds, and a
    // pattern of 64 rows 7.68 seconds.
    int speed = 6;
    int tempo = 125;
    double seconds = 0.0;
    for (int position = 0; position < bytes[950]; position++) {
        // Patterns of 1024 bytes follow the header, so pattern 2 starts at 1084 + 2048 = 3132. The
        // order list may name the same pattern many times, and each time counts.
        size_t pattern = 1084 + static_cast<size_t>(bytes[952 + position]) * 1024;
        if (pattern + 1024 > bytes.size())
            return -1.0;
        for (int row = 0; row < 64; row++) {
            for (int channel = 0; channel < 4; channel++) {
                const unsigned char* note = &bytes[pattern + row * 16 + channel * 4];
                // Effect F sets the timing: values 1 to 31 are the speed in ticks a row, 32 and
                // above the tempo. Zero is ignored.
                if ((note[2] & 0x0F) == 0xF && note[3] > 0)
                    (note[3] < 32 ? speed : tempo) = note[3];
            }
            // Added after all four channels are read, so a change already applies to its own row
            // and then lasts into later patterns.
            seconds += speed * 2.5 / tempo;
        }
    }
    return seconds;
}
}

TEST(AssetsTest, PicturesOfTheDefaultLookAndTheSkins)
{
    for (const SImage& image : Images)
        CheckImage(GameDir + "/graphics", image, true);

    // One complete skin and at least one partial one, each with its colours.
    const std::vector<std::string> skins = Entries(GameDir + "/skins", true);
    int complete = 0;
    for (const std::string& skin : skins) {
        const std::string directory = GameDir + "/skins/" + skin;
        const size_t files = Entries(directory, false).size();
        // The 33 pictures and colors.txt make 34 files; a skin with fewer is a partial one.
        complete += files == 34 ? 1 : 0;
        for (const SImage& image : Images)
            CheckImage(directory, image, false);

        FILE* file = fopen((directory + "/colors.txt").c_str(), "rt");
        // This has to stop the test, as the reads below need an open file.
        ASSERT_NE(file, nullptr) << skin;
        int r, g, b, a;
        // The three reads continue from one another, so the sections must stand in this order.
        // Each result is the number of values converted, which drops when a heading or key does
        // not match.
        EXPECT_EQ(fscanf(file, "[TextColor]\nR=%d\nG=%d\nB=%d\n", &r, &g, &b), 3) << skin;
        EXPECT_EQ(fscanf(file, "[MenuBoxColor]\nR=%d\nG=%d\nB=%d\nA=%d\n", &r, &g, &b, &a), 4) << skin;
        EXPECT_EQ(fscanf(file, "[MenuBoxBorderColor]\nR=%d\nG=%d\nB=%d\nA=%d\n", &r, &g, &b, &a), 4) << skin;
        fclose(file);
    }
    EXPECT_GE(skins.size(), 2u);
    EXPECT_GE(complete, 1) << "no skin with all 33 pictures and its colours";
}

TEST(AssetsTest, SoundsAndMusicLoad)
{
    // The final 0 keeps a driver already set in the environment; otherwise the dummy one lets the
    // test run without sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();

    for (const char* name : {"menu.wav", "select.wav", "error.wav", "stageend.wav"}) {
        Mix_Chunk* chunk = Mix_LoadWAV((GameDir + "/sound/" + name).c_str());
        EXPECT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        if (chunk)
            Mix_FreeChunk(chunk);
    }

    const std::vector<std::string> tracks = Entries(GameDir + "/music", false);
    EXPECT_GE(tracks.size(), 4u);
    bool title = false;
    for (const std::string& track : tracks) {
        const std::string path = GameDir + "/music/" + track;
        title = title || track == "title.mod";
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        EXPECT_NE(music, nullptr) << track << ": " << Mix_GetError();
        if (music)
            Mix_FreeMusic(music);
        std::ifstream file(path, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const double seconds = ModuleSeconds(bytes);
        EXPECT_GE(seconds, 30.0) << track;
        EXPECT_LE(seconds, 120.0) << track;
    }
    EXPECT_TRUE(title);

    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
