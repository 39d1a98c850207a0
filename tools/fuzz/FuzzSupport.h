// What the fuzz targets share: promises that abort, streams over memory and scratch trees of
// directory entries built from the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <dirent.h>
#include <sys/stat.h>

// Aborts with the promise's words when it does not hold: a broken promise is a finding.
void Require(bool holds, const char* promise);

// A read-only stream over the bytes; aborts when none can be made.
FILE* OpenMemory(const void* data, size_t size);

// True when text ends within size bytes.
bool Terminated(const char* text, size_t size);

// A directory of this run on a memory file system (/dev/shm when there is one), made on first
// use and removed with everything in it when the program exits.
const std::string& ScratchDir();

// Names the child entry of a directory for the tree's child records: the target's own files
// (level files, credits.dat, colors.txt).
using ChildNamer = std::string (*)(int index);

// Makes the directory unless it is there and fills it with the entries the input describes. Each record is a kind
// byte and a name ending at a NUL byte: directories, regular files, links to the last
// directory or file made, dangling and looping links, FIFOs, and children of the last
// directory (whose first name byte picks the child's name and kind, the rest its content).
void BuildTree(const std::string& directory, const uint8_t* data, size_t size, ChildNamer namer);

// Removes the entries BuildTree made, links not followed; the directory stays for the next input.
void ClearTree();

// The lowest file descriptor not open: the same before and after a scan when it closes all it opens.
int LowestFreeDescriptor();

// The type of a listed entry once links are followed, as a scan's stat sees it (S_IFDIR,
// S_IFREG, ...); 0 when stat fails (a dangling or looping link).
mode_t FollowedType(const std::string& directory, const dirent* entry);
