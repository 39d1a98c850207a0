// What the PC and the browser do differently, behind one set of calls: the game's key numbers,
// pictures, sounds and fonts opened from files, the title music's name, the frame loop and its waits.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>

#include <cstdio>

// The game's own key numbers, stored in the bindings file and held in CInput::KeyHeld: the key
// symbols 0..322 of the PC's SDL. A character key is its lower-case character.
enum GameKey {
    KeyBackspace = 8,
    KeyTab = 9,
    KeyReturn = 13,
    KeyEscape = 27,
    KeySpace = 32,
    KeyDelete = 127,
    KeyPad0 = 256,  // KeyPad0 + n is the keypad's digit n
    KeyPadPeriod = 266,
    KeyPadDivide = 267,
    KeyPadMultiply = 268,
    KeyPadMinus = 269,
    KeyPadPlus = 270,
    KeyPadEnter = 271,
    KeyUp = 273,
    KeyDown = 274,
    KeyRight = 275,
    KeyLeft = 276,
    KeyInsert = 277,
    KeyHome = 278,
    KeyEnd = 279,
    KeyPageUp = 280,
    KeyPageDown = 281,
    KeyF1 = 282,    // KeyF1 + n - 1 is Fn, up to F15
    KeyNumLock = 300,
    KeyCapsLock = 301,
    KeyScrollLock = 302,
    KeyRightShift = 303,
    KeyLeftShift = 304,
    KeyRightCtrl = 305,
    KeyLeftCtrl = 306,
    KeyRightAlt = 307,
    KeyLeftAlt = 308,
    KeyLeftSuper = 311,
    KeyRightSuper = 312,
    KeyPrint = 316,
    KeyMenu = 319,
    KeyLimit = 323  // one past the last game key
};

// The game key of a key event's symbol; -1 for a key the game has no number for. Every index
// into the held keys comes from here, so no symbol can reach past the table.
int GameKeyOf(int symbol);
// The lower-case name of a game key ("p", "f2", "left ctrl"); empty for none.
const char* SystemKeyName(int key);

// A picture decoded from a PNG stream, which is closed; null when it does not decode.
SDL_Surface* DecodePngStream(FILE* stream);
// True when the surface has a colour key and the pixel is of it.
bool IsKeyedPixel(const SDL_Surface* surface, Uint32 pixel);
// A sound effect decoded from a stream, which is closed; null when it does not decode.
Mix_Chunk* DecodeEffectStream(FILE* stream);
// The font at path in the point size: the TrueType file on the PC, the glyphs rendered from it on
// the PC in the browser. Only regular files are opened; null when the font does not open.
TTF_Font* OpenFontFile(const char* path, int size);
// True where the game is always played on a keyboard (the browser), so that prompts name keys.
extern const bool PlayedOnKeyboard;
// The title music's file in ./music (its play tracks are the others there).
extern const char TitleMusicFile[];

// Runs frame after frame until frame returns false: the PC waits for the frame clock after each,
// the browser's page calls it once per frame from its own loop. Returns when the frames ended on
// the PC; in the browser it returns at once, and done is called when the frames have ended.
void RunFrames(bool (*frame)(), void (*done)());
// Starts the real clock's frame pacing at FramesPerSecond.
void StartFramePacing();
// The real clock's end-of-frame wait (nothing in the browser, whose loop keeps the pace).
void WaitForFrame();
