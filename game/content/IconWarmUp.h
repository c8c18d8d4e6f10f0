#pragma once
// The interface icons are painted by code once per process (tens of milliseconds of work). This
// paints them on a thread of its own while the window opens and the first scene builds; a screen
// that asks for an icon before it is ready waits for it. The thread is joined when this goes.

#include <thread>

class IconWarmUp {
  public:
    IconWarmUp();
    ~IconWarmUp();
    IconWarmUp(const IconWarmUp&) = delete;
    IconWarmUp& operator=(const IconWarmUp&) = delete;

  private:
    std::thread m_thread;
};
