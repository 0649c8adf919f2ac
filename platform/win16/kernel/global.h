// Global memory: moveable blocks behind 16-bit handles, locked to get at their bytes. A
// block is counted against the module that allocated it until it is freed or given to the
// system (the clipboard takes the data set on it).
#pragma once

#include "win16/types.h"

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_NOT_BANKED 0x1000
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// 0 when the size is beyond what the platform hands out (16 MB) or no handle is left.
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
// 0 on success; the handle itself when it names no block, the block is locked or the
// system owns it.
HGLOBAL GlobalFree(HGLOBAL mem);
// The block's first byte, valid until the last GlobalUnlock; null for no block.
void* GlobalLock(HGLOBAL mem);
// TRUE while the block stays locked.
BOOL GlobalUnlock(HGLOBAL mem);
DWORD GlobalSize(HGLOBAL mem);
// Changes the size (new bytes are zero with GMEM_ZEROINIT); a locked block keeps its place
// and cannot grow. 0 when it fails, the handle otherwise.
HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags);

namespace win16 {

// The system takes the block over: it is no longer counted against its module and only
// FreeSystemGlobal frees it. False for a handle that names no block.
bool TakeGlobalForSystem(HGLOBAL mem);
void FreeSystemGlobal(HGLOBAL mem);
// A block the system allocates for itself (counted against no module).
HGLOBAL AllocSystemGlobal(UINT flags, DWORD bytes);
// Blocks alive now, owned by programs or by the system.
std::size_t LiveGlobalBlocks();
void ResetGlobalMemory();

}  // namespace win16
