#include "win16/kernel/global.h"

#include "win16/kernel/accounting.h"
#include "win16/kernel/handle_table.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace win16 {

namespace {

// Within what a 386 in enhanced mode gives one program.
constexpr DWORD kLargestBlock = 16UL * 1024 * 1024;

struct Block {
    std::vector<BYTE> bytes;
    DWORD size = 0;
    UINT flags = 0;
    int locks = 0;
    std::string module;  // counted against it; empty once the system owns the block
};

HandleTable<Block>& Blocks() {
    static HandleTable<Block> blocks;
    return blocks;
}

Block* Find(HGLOBAL mem) { return mem ? Blocks().Get(mem.value()) : nullptr; }

HGLOBAL Allocate(UINT flags, DWORD bytes, const std::string& module) {
    if (bytes > kLargestBlock)
        return HGLOBAL();
    auto block = std::make_unique<Block>();
    // The storage never is empty, so that a lock of a block of size 0 still gives a place.
    block->bytes.assign(std::max<DWORD>(bytes, 1), 0);
    block->size = bytes;
    block->flags = flags;
    block->module = module;
    WORD value = Blocks().Add(std::move(block));
    if (value && !module.empty())
        CountHeld(module, Held::GlobalMemory, 1);
    return HGLOBAL(value);
}

}  // namespace

bool TakeGlobalForSystem(HGLOBAL mem) {
    Block* b = Find(mem);
    if (!b)
        return false;
    if (!b->module.empty())
        CountHeld(b->module, Held::GlobalMemory, -1);
    b->module.clear();
    return true;
}

void FreeSystemGlobal(HGLOBAL mem) {
    Block* b = Find(mem);
    if (!b)
        return;
    if (!b->module.empty())
        CountHeld(b->module, Held::GlobalMemory, -1);
    Blocks().Remove(mem.value());
}

HGLOBAL AllocSystemGlobal(UINT flags, DWORD bytes) { return Allocate(flags, bytes, std::string()); }

std::size_t LiveGlobalBlocks() { return Blocks().Count(); }

void ResetGlobalMemory() {
    std::vector<WORD> all;
    Blocks().ForEach([&](WORD value, const Block&) { all.push_back(value); });
    for (WORD value : all)
        Blocks().Remove(value);
}

}  // namespace win16

using win16::Block;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    return win16::Allocate(flags, bytes, win16::CurrentModuleName());
}

HGLOBAL GlobalFree(HGLOBAL mem) {
    Block* b = win16::Find(mem);
    if (!b || b->locks > 0 || b->module.empty())
        return mem;
    win16::FreeSystemGlobal(mem);
    return HGLOBAL();
}

void* GlobalLock(HGLOBAL mem) {
    Block* b = win16::Find(mem);
    if (!b)
        return nullptr;
    ++b->locks;
    return b->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL mem) {
    Block* b = win16::Find(mem);
    if (!b || b->locks == 0)
        return FALSE;
    return --b->locks > 0 ? TRUE : FALSE;
}

DWORD GlobalSize(HGLOBAL mem) {
    Block* b = win16::Find(mem);
    return b ? b->size : 0;
}

HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags) {
    Block* b = win16::Find(mem);
    if (!b || bytes > win16::kLargestBlock)
        return HGLOBAL();
    if (flags & GMEM_MODIFY) {
        b->flags = (b->flags & ~UINT(GMEM_DISCARDABLE)) | (flags & GMEM_DISCARDABLE);
        return mem;
    }
    std::size_t storage = std::max<DWORD>(bytes, 1);
    // A locked block's bytes are in the program's hands: they must not move.
    if (b->locks > 0 && storage > b->bytes.size())
        return HGLOBAL();
    if (storage > b->bytes.size())
        b->bytes.resize(storage, 0);
    // New bytes are zero with or without GMEM_ZEROINIT, so that nothing depends on what a
    // shrunk block held before.
    if (bytes > b->size)
        std::fill(b->bytes.begin() + b->size, b->bytes.begin() + bytes, BYTE(0));
    b->size = bytes;
    return mem;
}
