// The encoded progress file of each level pack: the unlocked level hidden among filler bytes.
#include "packs/Progress.h"

#include "base/Files.h"
#include "app/Globals.h"
#include "packs/Packs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

// Every run of four consecutive bytes occurs once. Before the fixed scrambling
// b -> (167 * b + 91) mod 256 (a bijection), byte i = 4q + r is 64 * r plus six bits:
// places 0 and 2 hold the low six bits of q, places 1 and 3 hold the top two bits of q in
// their lowest bits (the rest is filler). The top two bits of a run's first byte give r, and
// every run holds a low part and a top part of one and the same group, so a run gives back
// q and r, that is its position.
const unsigned char ProgressTable[ProgressTableSize] = {
    91, 239, 219, 23, 2, 51, 130, 155, 169, 183, 41, 223, 80, 251, 208, 35,
    247, 63, 119, 167, 158, 195, 30, 235, 69, 7, 197, 111, 236, 139, 108, 179,
    147, 207, 19, 55, 58, 83, 186, 123, 225, 151, 97, 191, 136, 27, 8, 67,
    47, 95, 175, 135, 214, 163, 86, 11, 125, 39, 253, 79, 36, 107, 164, 211,
    203, 239, 75, 23, 114, 51, 242, 155, 25, 183, 153, 223, 192, 251, 64, 35,
    103, 63, 231, 167, 14, 195, 142, 235, 181, 7, 53, 111, 92, 139, 220, 179,
    3, 207, 131, 55, 170, 83, 42, 123, 81, 151, 209, 191, 248, 27, 120, 67,
    159, 95, 31, 135, 70, 163, 198, 11, 237, 39, 109, 79, 148, 107, 20, 211,
    59, 239, 187, 23, 226, 51, 98, 155, 137, 183, 9, 223, 48, 251, 176, 35,
    215, 63, 87, 167, 126, 195, 254, 235, 37, 7, 165, 111, 204, 139, 76, 179,
    115, 207, 243, 55, 26, 83, 154, 123, 193, 151, 65, 191, 104, 27, 232, 67,
    15, 95, 143, 135, 182, 163, 54, 11, 93, 39, 221, 79, 4, 107, 132, 211,
    171, 239, 43, 23, 82, 51, 210, 155, 249, 183, 121, 223, 160, 251, 32, 35,
    71, 63, 199, 167, 238, 195, 110, 235, 149, 7, 21, 111, 60, 139, 188, 179,
    227, 207, 99, 55, 138, 83, 10, 123, 49, 151, 177, 191, 216, 27, 88, 67,
    127, 95, 255, 135, 38, 163, 166, 11, 205, 39, 77, 79, 116, 107, 244, 211,
    91, 150, 219, 190, 2, 218, 130, 66, 169, 94, 41, 134, 80, 162, 208, 202,
    247, 230, 119, 78, 158, 106, 30, 146, 69, 174, 197, 22, 236, 50, 108, 90,
    147, 118, 19, 222, 58, 250, 186, 34, 225, 62, 97, 102, 136, 194, 8, 234,
    47, 6, 175, 46, 214, 74, 86, 178, 125, 206, 253, 246, 36, 18, 164, 122,
    203, 150, 75, 190, 114, 218, 242, 66, 25, 94, 153, 134, 192, 162, 64, 202,
    103, 230, 231, 78, 14, 106, 142, 146, 181, 174, 53, 22, 92, 50, 220, 90,
    3, 118, 131, 222, 170, 250, 42, 34, 81, 62, 209, 102, 248, 194, 120, 234,
    159, 6, 31, 46, 70, 74, 198, 178, 237, 206, 109, 246, 148, 18, 20, 122,
    59, 150, 187, 190, 226, 218, 98, 66, 137, 94, 9, 134, 48, 162, 176, 202,
    215, 230, 87, 78, 126, 106, 254, 146, 37, 174, 165, 22, 204, 50, 76, 90,
    115, 118, 243, 222, 26, 250, 154, 34, 193, 62, 65, 102, 104, 194, 232, 234,
    15, 6, 143, 46, 182, 74, 54, 178, 93, 206, 221, 246, 4, 18, 132, 122,
    171, 150, 43, 190, 82, 218, 210, 66, 249, 94, 121, 134, 160, 162, 32, 202,
    71, 230, 199, 78, 238, 106, 110, 146, 149, 174, 21, 22, 60, 50, 188, 90,
    227, 118, 99, 222, 138, 250, 10, 34, 49, 62, 177, 102, 216, 194, 88, 234,
    127, 6, 255, 46, 38, 74, 166, 178, 205, 206, 77, 246, 116, 18, 244, 122,
    91, 61, 219, 101, 2, 129, 130, 233, 169, 5, 41, 45, 80, 73, 208, 113,
    247, 141, 119, 245, 158, 17, 30, 57, 69, 85, 197, 189, 236, 217, 108, 1,
    147, 29, 19, 133, 58, 161, 186, 201, 225, 229, 97, 13, 136, 105, 8, 145,
    47, 173, 175, 213, 214, 241, 86, 89, 125, 117, 253, 157, 36, 185, 164, 33,
    203, 61, 75, 101, 114, 129, 242, 233, 25, 5, 153, 45, 192, 73, 64, 113,
    103, 141, 231, 245, 14, 17, 142, 57, 181, 85, 53, 189, 92, 217, 220, 1,
    3, 29, 131, 133, 170, 161, 42, 201, 81, 229, 209, 13, 248, 105, 120, 145,
    159, 173, 31, 213, 70, 241, 198, 89, 237, 117, 109, 157, 148, 185, 20, 33,
    59, 61, 187, 101, 226, 129, 98, 233, 137, 5, 9, 45, 48, 73, 176, 113,
    215, 141, 87, 245, 126, 17, 254, 57, 37, 85, 165, 189, 204, 217, 76, 1,
    115, 29, 243, 133, 26, 161, 154, 201, 193, 229, 65, 13, 104, 105, 232, 145,
    15, 173, 143, 213, 182, 241, 54, 89, 93, 117, 221, 157, 4, 185, 132, 33,
    171, 61, 43, 101, 82, 129, 210, 233, 249, 5, 121, 45, 160, 73, 32, 113,
    71, 141, 199, 245, 238, 17, 110, 57, 149, 85, 21, 189, 60, 217, 188, 1,
    227, 29, 99, 133, 138, 161, 10, 201, 49, 229, 177, 13, 216, 105, 88, 145,
    127, 173, 255, 213, 38, 241, 166, 89, 205, 117, 77, 157, 116, 185, 244, 33,
    91, 228, 219, 12, 2, 40, 130, 144, 169, 172, 41, 212, 80, 240, 208, 24,
    247, 52, 119, 156, 158, 184, 30, 224, 69, 252, 197, 100, 236, 128, 108, 168,
    147, 196, 19, 44, 58, 72, 186, 112, 225, 140, 97, 180, 136, 16, 8, 56,
    47, 84, 175, 124, 214, 152, 86, 0, 125, 28, 253, 68, 36, 96, 164, 200,
    203, 228, 75, 12, 114, 40, 242, 144, 25, 172, 153, 212, 192, 240, 64, 24,
    103, 52, 231, 156, 14, 184, 142, 224, 181, 252, 53, 100, 92, 128, 220, 168,
    3, 196, 131, 44, 170, 72, 42, 112, 81, 140, 209, 180, 248, 16, 120, 56,
    159, 84, 31, 124, 70, 152, 198, 0, 237, 28, 109, 68, 148, 96, 20, 200,
    59, 228, 187, 12, 226, 40, 98, 144, 137, 172, 9, 212, 48, 240, 176, 24,
    215, 52, 87, 156, 126, 184, 254, 224, 37, 252, 165, 100, 204, 128, 76, 168,
    115, 196, 243, 44, 26, 72, 154, 112, 193, 140, 65, 180, 104, 16, 232, 56,
    15, 84, 143, 124, 182, 152, 54, 0, 93, 28, 221, 68, 4, 96, 132, 200,
    171, 228, 43, 12, 82, 40, 210, 144, 249, 172, 121, 212, 160, 240, 32, 24,
    71, 52, 199, 156, 238, 184, 110, 224, 149, 252, 21, 100, 60, 128, 188, 168,
    227, 196, 99, 44, 138, 72, 10, 112, 49, 140, 177, 180,
};
// XORed into the byte sum, so it alters just the lowest checksum byte. EncodeProgress and
// DecodeProgress must use the same value, or records already on disk stop decoding.
const unsigned char ProgressChecksumMask = 0xA7;

namespace {
// The bytes the checksum covers. The four checksum bytes follow them: 64 + 4 = 68 =
// ProgressFileSize.
constexpr int ProgressDataSize = 64;
// DecodeProgress reads these places by the literal offsets 15, 31, 47 and 63, so a new stride must
// be carried over there.
constexpr int KeyStride = 16;  // K0..K3 sit at the last byte of each 16-byte quarter
// With the terminator that makes 2 + 20 + 4 + 1 = 27 bytes, which leaves 5 to spare.
constexpr int ProgressPathSize = 32;  // "./" + 20 characters + ".dat"

// XORs the pack's name into the four key bytes: its last character into all of them,
// character j into byte j mod 4.
void MixInPackDir(const char* packDir, size_t length, unsigned char bytes[4])
{
    // Needs a length of at least 1. Both callers turn an empty name away first.
    unsigned char last = static_cast<unsigned char>(packDir[length - 1]);
    for (int k = 0; k < 4; ++k)
        bytes[k] ^= last;
    // The last character meets its own byte twice and cancels out there. For "AB", 0x42 goes into
    // all four bytes, then 0x41 into byte 0 and 0x42 into byte 1, a net change of 03 00 42 42. XOR
    // undoes itself, so a second call with the same name restores the bytes.
    for (size_t j = 0; j < length; ++j)
        bytes[j % 4] ^= static_cast<unsigned char>(packDir[j]);
}

// The level a progress record of an open stream gives for CurrentPackDir, or 1;
// LevelCount must be current.
int ReadProgressLevel(FILE* file)
{
    unsigned char record[ProgressFileSize];
    if (fread(record, 1, sizeof record, file) < sizeof record)
        return 1;
    int level = DecodeProgress(CurrentPackDir, record);
    // The stored level counts only while the pack still has that many levels.
    return level >= 1 && level <= LevelCount ? level : 1;
}

// The level LoadProgress would find in the file at path: 1 when there is none.
int StoredProgress(const char* path)
{
    FILE* file = OpenRegularFile(path, "rb");
    if (!file)
        return 1;
    int level = ReadProgressLevel(file);
    fclose(file);
    return level;
}

// Fills path for the current pack. False means that the pack has no usable progress file, and path
// must then not be used.
bool BuildProgressPath(char path[ProgressPathSize])
{
    if (CurrentPackDir[0] == '\0' || ProgressClashesWithGameFile(CurrentPackDir))
        return false;
    int length = snprintf(path, ProgressPathSize, "./%s.dat", CurrentPackDir);
    // snprintf returns the length the full path would need, so a result of 32 or more means it was
    // cut short. Such a path would name a different file.
    return length > 0 && length < ProgressPathSize;
}
}

bool ProgressClashesWithGameFile(const char* packDir)
{
    // The whole name is compared: "Settings" clashes, "settings2" does not. packDir must not be
    // null here, unlike in EncodeProgress and DecodeProgress.
    return strcasecmp(packDir, "settings") == 0;
}

// The level is stored as a place in ProgressTable: four bytes are taken from there, mixed with the
// pack's name and spread over the filler. The refusals come before the first write, so on false
// the record is untouched.
bool EncodeProgress(const char* packDir, int unlocked, unsigned char record[ProgressFileSize])
{
    size_t length = packDir ? strlen(packDir) : 0;
    // Levels above MaxProgressLevel have no four-byte run left in the table.
    if (length == 0 || unlocked < 1 || unlocked > MaxProgressLevel)
        return false;
    unsigned char b[4];
    // Level n owns the run at offset n - 1: level 1 takes 91, 239, 219, 23, and level 1001 takes
    // the last four bytes, 1000 to 1003.
    memcpy(b, &ProgressTable[unlocked - 1], 4);
    MixInPackDir(packDir, length, b);
    // Each key byte can be undone with the others. Level 1 of pack "A" has the mixed bytes 5B AE
    // 9A 56, which give the key C1 6F CC 9A. DecodeProgress gets them back as C1^9A = 5B, C1^6F =
    // AE, 9A and CC^9A = 56.
    const unsigned char key[4] = {
        static_cast<unsigned char>(b[0] ^ b[2]),
        static_cast<unsigned char>(b[0] ^ b[1] ^ b[2]),
        static_cast<unsigned char>(b[2] ^ b[3]),
        b[2],
    };
    // At most 64 * 255 = 16320, so the sum cannot overflow.
    unsigned sum = 0;
    for (int i = 0; i < ProgressDataSize; ++i) {
        // True for i = 15, 31, 47 and 63, where i / KeyStride picks key 0 to 3.
        if ((i + 1) % KeyStride == 0)
            record[i] = key[i / KeyStride];
        else
            record[i] = static_cast<unsigned char>(rand() % 256);
        sum += record[i];
    }
    // Stored lowest byte first, whatever the machine's byte order. A sum of 8000 (0x1F40) becomes
    // 0x1FE7 and is written as E7 1F 00 00.
    unsigned check = sum ^ ProgressChecksumMask;
    for (int k = 0; k < 4; ++k)
        record[ProgressDataSize + k] = static_cast<unsigned char>(check >> (8 * k));
    return true;
}

// Runs EncodeProgress backwards: checks the sum, solves the key bytes, takes the name out again
// and looks the run up in the table.
int DecodeProgress(const char* packDir, const unsigned char record[ProgressFileSize])
{
    size_t length = packDir ? strlen(packDir) : 0;
    if (length == 0)
        return 0;
    unsigned sum = 0;
    for (int i = 0; i < ProgressDataSize; ++i)
        sum += record[i];
    unsigned check = 0;
    // The cast comes before the shift, because a byte promoted to int could run into the sign bit
    // when shifted by 24.
    for (int k = 0; k < 4; ++k)
        check |= static_cast<unsigned>(record[ProgressDataSize + k]) << (8 * k);
    // The filler is summed too, so a change to any single byte of the record, even an unused one,
    // makes it invalid.
    if (sum != (check ^ ProgressChecksumMask))
        return 0;
    unsigned char k0 = record[15], k1 = record[31], k2 = record[47], k3 = record[63];
    unsigned char x[4] = {
        static_cast<unsigned char>(k0 ^ k3),
        static_cast<unsigned char>(k0 ^ k1),
        k3,
        static_cast<unsigned char>(k2 ^ k3),
    };
    // The name must be spelled as it was for EncodeProgress. Letter case counts here, unlike in
    // ProgressClashesWithGameFile.
    MixInPackDir(packDir, length, x);
    // The last start is 1000, so that the four bytes compared end at the table's last one. Since
    // no run occurs twice, the first match is the only one, and offset p means level p + 1.
    for (int p = 0; p <= ProgressTableSize - 4; ++p)
        if (memcmp(&ProgressTable[p], x, 4) == 0)
            return p + 1;
    return 0;
}

void SaveProgress()
{
    char path[ProgressPathSize];
    unsigned char record[ProgressFileSize];
    if (!BuildProgressPath(path) || !EncodeProgress(CurrentPackDir, UnlockedLevel, record))
        return;
    // A second game in the same folder may have got further since this one loaded the file:
    // its level stays, and this game takes it on.
    int stored = StoredProgress(path);
    if (stored > UnlockedLevel) {
        UnlockedLevel = stored;
        return;
    }
    WriteFileAtomically(path, record, sizeof record);
}

void LoadProgress()
{
    UnlockedLevel = 1;
    char path[ProgressPathSize];
    if (!BuildProgressPath(path))
        return;
    UnlockedLevel = StoredProgress(path);
}

void ReadProgress(FILE* file)
{
    UnlockedLevel = ReadProgressLevel(file);
}
