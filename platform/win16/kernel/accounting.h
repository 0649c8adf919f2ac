// What each module holds of the platform's objects. Every subsystem that hands out an
// object counts it here against the module whose code asked for it (the instance data that
// is current, see instance.h), and uncounts it when the object is released. The state dump
// shows the counts and tests assert them after every scenario.
#pragma once

#include <array>
#include <map>
#include <string>

namespace win16 {

enum class Held { Window, Icon, Property, Atom, Menu, GdiObject, GlobalMemory };
inline constexpr int kHeldKinds = 7;
// "windows", "icons", "properties", "atoms", "menus", "gdi", "global"
const char* HeldName(Held kind);

using HeldCounts = std::array<long, kHeldKinds>;

// The module whose code runs now ("SYSTEM" outside any program).
const std::string& CurrentModuleName();

void CountHeld(const std::string& module, Held kind, long delta);
inline void CountHeld(Held kind, long delta) { CountHeld(CurrentModuleName(), kind, delta); }
long HeldBy(const std::string& module, Held kind);
// Every module with a nonzero count, by name.
std::map<std::string, HeldCounts> HeldByModule();
void ResetAccounting();  // for tests that build a platform anew

}  // namespace win16
