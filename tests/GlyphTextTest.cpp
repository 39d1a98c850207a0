// Text drawn from glyph files against the font library drawing it: the browser's build shows
// every line as wide as the PC does, pixel for pixel.
#include "platform/GlyphText.h"

#include <gtest/gtest.h>

#include <SDL/SDL_ttf.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {
// Compares the project's own glyph text with SDL_ttf. For each font and size a glyph file is made
// by running the glyph program, read back as bytes and handed to ReadGlyphFont; each line of text
// is then measured and drawn by both sides, and sizes and pixels must be equal. Damaged versions
// of the same bytes come last and must be refused. The font library has to be initialised before
// the first font is opened and shut down after the last is closed.
std::vector<unsigned char> MakeGlyphFile(const char* font, int size)
{
    const std::string path = testing::TempDir() + "glyphs-" + std::to_string(size) + ".dat";
    const std::string command = std::string(STACKWIT_GLYPHS) + " " + STACKWIT_GAME_DIR "/" + font + " "
        + std::to_string(size) + " " + path;
    EXPECT_EQ(system(command.c_str()), 0) << command;
    std::vector<unsigned char> bytes;
    if (FILE* file = fopen(path.c_str(), "rb")) {
        // An int and not a char, so that a byte of 0xFF is not taken for EOF.
        int c;
        while ((c = getc(file)) != EOF)
            bytes.push_back(static_cast<unsigned char>(c));
        fclose(file);
    }
    return bytes;
}

// Every pixel of both surfaces, as ARGB, compared; the first difference is reported.
void ExpectSamePixels(SDL_Surface* expected, SDL_Surface* actual, const char* text)
{
    ASSERT_TRUE(expected && actual) << text;
    // The sizes are compared first so that the loop stays inside both surfaces. A failed ASSERT
    // leaves this helper but not the calling test, which still frees the surfaces.
    ASSERT_EQ(expected->w, actual->w) << text;
    ASSERT_EQ(expected->h, actual->h) << text;
    for (int y = 0; y < expected->h; ++y)
        for (int x = 0; x < expected->w; ++x) {
            // The pitch is in bytes while the pointer steps in four-byte pixels, hence the
            // division by 4.
            const Uint32 a = static_cast<Uint32*>(expected->pixels)[y * expected->pitch / 4 + x];
            const Uint32 b = static_cast<Uint32*>(actual->pixels)[y * actual->pitch / 4 + x];
            ASSERT_EQ(a, b) << text << " at " << x << "," << y;
        }
}
}

TEST(GlyphText, DrawsAndMeasuresEveryFaceAsTheFontLibrary)
{
    ASSERT_EQ(TTF_Init(), 0);
    struct SFace {
        const char* File;
        int Size;
    };
    // The four fonts of the game at their sizes.
    const SFace faces[] = {{"font.ttf", 9}, {"font.ttf", 16}, {"font2.ttf", 11}, {"font1.ttf", 14}};
    // The escapes are Latin-1 bytes, which TTF_SizeText and TTF_RenderText_Blended expect; the
    // same letters in UTF-8 would be measured as more characters.
    const char* lines[] = {"Please create a level for this level pack first!", "AVATAR Wolf, Tyr; \"jog\" {x}",
        "in 12 actions - par 10", "j", "Level Editor", "(Ctrl) Leveleditor (Space) Play Again", "Caf\xe9 \xc5ngstr\xf6m",
        " leading and trailing ", "T.V.A.W.Y.f.j.'"};
    const SDL_Color colour = {255, 255, 255, 0};
    for (const SFace& face : faces) {
        TTF_Font* font = TTF_OpenFont((std::string(STACKWIT_GAME_DIR "/") + face.File).c_str(), face.Size);
        ASSERT_NE(font, nullptr);
        const std::vector<unsigned char> bytes = MakeGlyphFile(face.File, face.Size);
        std::unique_ptr<CGlyphFont> glyphs(new CGlyphFont);
        ASSERT_TRUE(ReadGlyphFont(bytes.data(), bytes.size(), *glyphs)) << face.File;
        EXPECT_EQ(glyphs->LineSkip, TTF_FontLineSkip(font));
        for (const char* line : lines) {
            int width = 0, height = 0, expectedWidth = 0, expectedHeight = 0;
            TTF_SizeText(font, line, &expectedWidth, &expectedHeight);
            SizeGlyphText(*glyphs, line, &width, &height);
            EXPECT_EQ(width, expectedWidth) << face.File << " " << face.Size << ": " << line;
            EXPECT_EQ(height, expectedHeight) << line;
            SDL_Surface* expected = TTF_RenderText_Blended(font, line, colour);
            SDL_Surface* actual = RenderGlyphText(*glyphs, line, colour);
            ExpectSamePixels(expected, actual, line);
            SDL_FreeSurface(expected);
            SDL_FreeSurface(actual);
        }
        TTF_CloseFont(font);
        // A cut file, a wrong magic and a glyph past its bounds are refused.
        EXPECT_FALSE(ReadGlyphFont(bytes.data(), bytes.size() / 2, *glyphs));
        // Each change is made to a fresh copy of the good file, so a refusal can come from that
        // change alone.
        std::vector<unsigned char> wrong = bytes;
        wrong[0] = 'X';
        EXPECT_FALSE(ReadGlyphFont(wrong.data(), wrong.size(), *glyphs));
        std::vector<unsigned char> huge = bytes;
        huge[8 + 6 + 10] = 0xFF;  // the first glyph's width
        // Together with the 0xFF before it, this makes 32767 when read low byte first.
        huge[8 + 6 + 11] = 0x7F;
        EXPECT_FALSE(ReadGlyphFont(huge.data(), huge.size(), *glyphs));
    }
    TTF_Quit();
}
