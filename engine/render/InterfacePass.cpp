/*
 * Keeps the process-wide list of interface passes sorted by order for the backend to walk each
 * frame, beside the two counts the backend last reported.
 */
#include "engine/render/InterfacePass.h"

#include <algorithm>

namespace vx {

namespace {

struct Entry {
    int id;
    int order;
    InterfacePasses::Pass pass;
};

// Built on first use, so a pass added from another file's static initialiser finds it ready.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
int g_nextId = 0;
int g_drawCalls = 0, g_quads = 0;

}  // namespace

int InterfacePasses::Add(Pass pass, int order) {
    const int id = ++g_nextId;
    auto& entries = Entries();
    entries.push_back({id, order, std::move(pass)});
    // Stable, so passes of equal order keep the order they were added in.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    return id;
}

void InterfacePasses::Remove(int id) {
    std::erase_if(Entries(), [id](const Entry& e) { return e.id == id; });
}

void InterfacePasses::ForEach(const std::function<void(const InterfaceFrame&)>& draw) {
    const auto entries = Entries();  // a pass may remove itself
    for (const Entry& e : entries) draw(e.pass());
}

void InterfacePasses::ReportDrawn(int drawCalls, int quads) {
    g_drawCalls = drawCalls;
    g_quads = quads;
}

int InterfacePasses::LastDrawCalls() {
    return g_drawCalls;
}

int InterfacePasses::LastQuads() {
    return g_quads;
}

}  // namespace vx
