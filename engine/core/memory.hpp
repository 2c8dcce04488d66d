// How the program asks the C library to keep its memory, so that a long play does not
// creep up in resident memory.
#pragma once
#include <cstddef>

namespace engine {

// Blocks of `bytes` and more (pictures, frames, sound buffers) get pages of their own,
// handed back to the system when freed. glibc would otherwise raise that threshold after
// the first such block is freed and keep later ones on the heap, where the holes they
// leave when freed are seldom filled again.
void keepLargeBlocksInOwnPages(size_t bytes = 128 * 1024);

// Hands the free pages inside the heap back to the system (the memory trim does it after
// letting go of unused pictures): what a scene freed no longer counts as resident.
void returnFreeMemory();

}  // namespace engine
