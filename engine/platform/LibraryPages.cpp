/*
 * Gives back resident pages of loaded libraries' read-only segments, and measures resident memory
 * through procfs. Both release calls hand a Search to dl_iterate_phdr, which runs LetGoOf on one
 * loaded object after another. That callback filters by path and file name, passes over code the
 * loader rewrote, then advises away whole pages segment by segment. The Search carries the page
 * size in and the library count out.
 */
#include "engine/platform/LibraryPages.h"

#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace vx::LibraryPages {

namespace {

// Matching on the last component keeps folder names out of it: "/usr/lib/gl/libm.so" gives
// "libm.so", which the fragment "gl" does not match.
std::string_view FileName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A library linked with text relocations had its code written by the loader: those pages are
// the process's own, and letting go of them would bring back the unrelocated file.
bool HasTextRelocations(const dl_phdr_info& info) {
    for (int i = 0; i < info.dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info.dlpi_phdr[i];
        if (ph.p_type != PT_DYNAMIC) continue;
        // p_vaddr is relative to the load address, hence the sum. The table has no stored length
        // and ends at DT_NULL; a linker may mark text relocations by either of the two tags.
        for (auto* d = reinterpret_cast<const ElfW(Dyn)*>(info.dlpi_addr + ph.p_vaddr);
             d->d_tag != DT_NULL; ++d) {
            if (d->d_tag == DT_TEXTREL) return true;
            if (d->d_tag == DT_FLAGS && (d->d_un.d_val & DF_TEXTREL)) return true;
        }
    }
    return false;
}

bool Overlaps(std::uintptr_t begin, std::uintptr_t end, const dl_phdr_info& info,
              std::uint32_t type) {
    for (int i = 0; i < info.dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info.dlpi_phdr[i];
        if (ph.p_type != type) continue;
        const std::uintptr_t b = info.dlpi_addr + ph.p_vaddr, e = b + ph.p_memsz;
        // Both ranges are half-open, so ones that merely touch do not overlap: 0x1000-0x2000 and
        // 0x2000-0x3000 give false.
        if (b < end && begin < e) return true;
    }
    return false;
}

struct Search {
    std::string_view fragment;  // empty: every library loaded from a file
    std::uintptr_t pageSize = 4096;
    int libraries = 0;
};

// Runs under the loader's lock, so the library cannot be unloaded meanwhile.
int LetGoOf(dl_phdr_info* info, std::size_t, void* data) {
    Search& search = *static_cast<Search*>(data);
    // The program itself has no name, the kernel's own helper library no path.
    const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
    if (path.find('/') == std::string_view::npos) return 0;
    // An empty fragment is found in every name, which is how LetGoOfEvery selects all. Each path
    // returns 0, as any other value would end the iteration early.
    if (FileName(path).find(search.fragment) == std::string_view::npos) return 0;
    if (HasTextRelocations(*info)) return 0;
    bool any = false;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W)) continue;
        // Whole pages inside the segment only: a page it shares with a neighbour stays.
        const std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
        // Start rounds up and end rounds down; the mask needs a power-of-two page size. With 4096,
        // a segment from 0x1234 to 0x5678 gives 0x2000 to 0x5000, and one within a single page
        // gives end <= begin and is skipped.
        const std::uintptr_t begin = (start + search.pageSize - 1) & ~(search.pageSize - 1);
        const std::uintptr_t end = (start + ph.p_filesz) & ~(search.pageSize - 1);
        // The loader writes relocations into a RELRO range before protecting it, so dropping those
        // pages would lose the relocated values.
        if (end <= begin || Overlaps(begin, end, *info, PT_GNU_RELRO)) continue;
        if (madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED) == 0) any = true;
    }
    // Counted once per library however many segments were released, and not at all if no madvise
    // succeeded.
    if (any) ++search.libraries;
    return 0;
}

}  // namespace

int LetGo(std::string_view nameFragment) {
    if (nameFragment.empty()) return 0;
    Search search;
    search.fragment = nameFragment;
    search.pageSize = std::uintptr_t(sysconf(_SC_PAGESIZE));
    dl_iterate_phdr(LetGoOf, &search);
    return search.libraries;
}

int LetGoOfEvery() {
    Search search;
    search.pageSize = std::uintptr_t(sysconf(_SC_PAGESIZE));
    dl_iterate_phdr(LetGoOf, &search);
    return search.libraries;
}

std::size_t ResidentFileBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long size = 0, resident = 0, shared = 0;
    const int read = std::fscanf(f, "%lu %lu %lu", &size, &resident, &shared);
    std::fclose(f);
    // statm counts in pages: a third field of 300 with 4096-byte pages gives 1228800 bytes.
    return read == 3 ? std::size_t(shared) * std::size_t(sysconf(_SC_PAGESIZE)) : 0;
}

std::size_t ResidentBytesOf(std::string_view nameFragment) {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    std::size_t kb = 0;
    while (std::getline(smaps, line)) {
        unsigned long from = 0, to = 0;
        // Only a mapping's header line starts with two hex numbers joined by a dash, so a match
        // begins a new mapping and decides whether the Rss line after it counts.
        if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2) {
            const std::size_t path = line.find('/');
            inside = path != std::string::npos &&
                     FileName(std::string_view(line).substr(path)).find(nameFragment) !=
                         std::string_view::npos;
        } else if (inside && line.rfind("Rss:", 0) == 0) {
            // stoul skips the padding and stops before the " kB" unit.
            kb += std::stoul(line.substr(4));
        }
    }
    return kb * 1024;
}

}  // namespace vx::LibraryPages
