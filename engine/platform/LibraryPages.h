#pragma once
// Pages of loaded libraries that the process no longer runs. A large library (a driver's code
// generator, say) maps far more of its file than its later use needs: the loader reads its
// symbol and relocation tables, its start-up code touches pages all over it, and the kernel maps
// neighbouring pages with each one faulted in. Those pages are clean copies of the file, so the
// process can let go of them at no risk: whatever runs again is mapped again from the file cache
// on first touch (a minor fault).

#include <cstddef>
#include <string_view>

namespace vx::LibraryPages {

// Lets go of the resident pages of the read-only segments (code, constants, tables) of every
// loaded library whose file name contains `nameFragment`. Writable segments, and libraries whose
// code was written at load (text relocations), are left as they are. Returns how many libraries
// were let go of.
int LetGo(std::string_view nameFragment);

// The same for every loaded library (the program itself excepted): once start-up is over.
int LetGoOfEvery();

// Resident bytes of the process backed by files (libraries, mapped files); 0 if unknown.
std::size_t ResidentFileBytes();

// Resident bytes of the loaded libraries whose file name contains `nameFragment` (reads the
// process's memory map: for tests and measurements, not for every frame).
std::size_t ResidentBytesOf(std::string_view nameFragment);

}  // namespace vx::LibraryPages
