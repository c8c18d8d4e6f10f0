/*
 * Packs bitmaps onto shelves in square byte pages, trying existing pages in order before adding
 * one. Insert gets a spot from Place, copies the pixels and widens the page's dirty row range,
 * which TakeDirtyRows hands over and resets. Single spots are never freed; only Clear gives space
 * back, and it makes earlier slots invalid.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace vx {

namespace {
constexpr int kGap = 1;
}

GlyphAtlas::GlyphAtlas(int pageSize) : m_pageSize(std::clamp(pageSize, 16, 4096)) {}

void GlyphAtlas::Clear() {
    m_pages.clear();
    ++m_generation;
}

std::optional<GlyphAtlas::Slot> GlyphAtlas::Place(Page& page, int pageIndex, int w, int h) {
    const int needW = w + kGap, needH = h + kGap;
    // The tightest existing shelf that is tall enough and not wastefully tall.
    Page::Shelf* best = nullptr;
    for (auto& s : page.shelves) {
        // An 11-row bitmap has needH 12, so shelves of 12 to 18 rows qualify (12 + 4 + 2).
        if (s.height < needH || s.height > needH + needH / 3 + 2) continue;
        if (s.nextX + needW > page.size) continue;
        if (!best || s.height < best->height) best = &s;
    }
    if (!best) {
        if (page.nextShelfY + needH > page.size || needW > page.size) return std::nullopt;
        page.shelves.push_back({page.nextShelfY, needH, 0});
        page.nextShelfY += needH;
        best = &page.shelves.back();
    }
    Slot slot{pageIndex, best->nextX, best->y};
    best->nextX += needW;
    return slot;
}

std::optional<GlyphAtlas::Slot> GlyphAtlas::Insert(int w, int h, const std::uint8_t* pixels,
                                                   int pitch) {
    // The gap counts towards the limit, so a 1024 page takes bitmaps up to 1023 each way. Whatever
    // passes here fits on a fresh page.
    if (w <= 0 || h <= 0 || w + kGap > m_pageSize || h + kGap > m_pageSize) return std::nullopt;
    std::optional<Slot> slot;
    for (int i = 0; i < PageCount() && !slot; ++i) slot = Place(m_pages[std::size_t(i)], i, w, h);
    if (!slot) {
        Page page;
        page.size = m_pageSize;
        page.pixels.assign(std::size_t(m_pageSize) * std::size_t(m_pageSize), 0);
        m_pages.push_back(std::move(page));
        slot = Place(m_pages.back(), PageCount() - 1, w, h);
        if (!slot) return std::nullopt;
    }
    Page& page = m_pages[std::size_t(slot->page)];
    for (int row = 0; row < h; ++row) {
        std::uint8_t* dst = &page.pixels[std::size_t(slot->y + row) * std::size_t(page.size) +
                                         std::size_t(slot->x)];
        // Null pixels still reserve the spot, filled with zeros.
        if (pixels)
            std::memcpy(dst, pixels + std::ptrdiff_t(row) * pitch, std::size_t(w));
        else
            std::memset(dst, 0, std::size_t(w));
    }
    // An empty range is replaced, not widened: merging rows 40 to 50 into 0 and -1 would give 0 to
    // 50.
    if (page.dirtyMax < page.dirtyMin) {
        page.dirtyMin = slot->y;
        page.dirtyMax = slot->y + h - 1;
    } else {
        page.dirtyMin = std::min(page.dirtyMin, slot->y);
        page.dirtyMax = std::max(page.dirtyMax, slot->y + h - 1);
    }
    return slot;
}

bool GlyphAtlas::TakeDirtyRows(int pageIndex, int& min, int& max) {
    if (pageIndex < 0 || pageIndex >= PageCount()) return false;
    Page& p = m_pages[std::size_t(pageIndex)];
    if (p.dirtyMax < p.dirtyMin) return false;
    min = p.dirtyMin;
    max = p.dirtyMax;
    p.dirtyMin = 0;
    p.dirtyMax = -1;
    return true;
}

}  // namespace vx
