/*
 * Paints the icons on a thread, joined on destruction because destroying a joinable std::thread
 * terminates the program.
 */
#include "game/content/IconWarmUp.h"

#include "game/content/ScreenIcons.h"

IconWarmUp::IconWarmUp() : m_thread([] { ScreenIcons::PaintAll(); }) {}

IconWarmUp::~IconWarmUp() {
    if (m_thread.joinable()) m_thread.join();
}
