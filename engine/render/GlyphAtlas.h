#pragma once
// Single-channel pages that glyph bitmaps are packed into on demand (shelf packing with a
// one-pixel gap so bilinear sampling never bleeds a neighbour in). A full page opens a new one.
// Pages live on the CPU; the renderer uploads the rows that changed since it last looked.

#include <cstdint>
#include <optional>
#include <vector>

namespace vx {

class GlyphAtlas {
  public:
    struct Slot {
        int page = 0;
        int x = 0, y = 0;  // top-left texel of the bitmap (row 0 is the first row in memory)
    };
    struct Page {
        int size = 0;
        std::vector<std::uint8_t> pixels;  // size × size coverage, row-major
        // Rows written since the renderer last took them (dirtyMax < dirtyMin: none).
        int dirtyMin = 0, dirtyMax = -1;
        struct Shelf {
            int y, height, nextX;
        };
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
    };

    explicit GlyphAtlas(int pageSize = 1024);

    // Copies a w × h bitmap (pitch bytes per row) into a free spot. Empty when it cannot fit
    // on a page at all.
    std::optional<Slot> Insert(int w, int h, const std::uint8_t* pixels, int pitch);
    int PageSize() const { return m_pageSize; }
    int PageCount() const { return int(m_pages.size()); }
    const Page& GetPage(int i) const { return m_pages[std::size_t(i)]; }
    // The renderer's view: rows [min, max] changed since the previous call (false: none).
    bool TakeDirtyRows(int page, int& min, int& max);
    // Drops every page; Generation() changes so the renderer knows its copies are stale.
    void Clear();
    unsigned Generation() const { return m_generation; }

  private:
    std::optional<Slot> Place(Page& page, int pageIndex, int w, int h);

    int m_pageSize;
    std::vector<Page> m_pages;
    unsigned m_generation = 1;
};

}  // namespace vx
