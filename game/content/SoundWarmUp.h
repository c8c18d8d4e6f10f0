#pragma once
// The game's sounds are synthesized once per process (a few tenths of a second of work). This
// starts that work on a thread of its own while the window opens and the first scene builds; a
// scene that asks for a set before it is ready waits for it (each set is built once, by whichever
// thread asks first). The thread is joined when this goes.

#include <thread>

class SoundWarmUp {
  public:
    SoundWarmUp();
    ~SoundWarmUp();
    SoundWarmUp(const SoundWarmUp&) = delete;
    SoundWarmUp& operator=(const SoundWarmUp&) = delete;

  private:
    std::thread m_thread;
};
