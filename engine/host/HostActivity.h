#pragma once
// The application that hosts the game, seen from the game: it takes JSON commands and answers
// through a listener the game registers. The method names follow the host's own interface
// (setListener, receiveVemraMessage, sendToVemra), so the game side reads the same on every host.
//
// Replies may be produced on any thread; they are queued and handed to the listener on the main
// thread, in the host object's frame step, so game code never runs off the main thread.

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace vx {

// What the game gives the host so that the host can answer.
class HostListener : public Object {
  public:
    // One reply: a JSON text.
    virtual void sendToVemra(const std::string& message) = 0;
    // The host may also call a method of the game's bridge object by its name.
    virtual void CallMethod(const std::string& /*name*/) {}
};

class HostActivity : public Component {
  public:
    // The listener that hears replies (none: replies are dropped with a warning).
    void setListener(HostListener* listener);
    HostListener* Listener() const { return m_listener.Get(); }

    // Game → host: one JSON command.
    virtual void receiveVemraMessage(const std::string& message) = 0;
    // The device back key while the host shows something of its own over the game (a video, a
    // card): the host acts on it and returns true, and the game does not see the key.
    virtual bool OnBackPressed() { return false; }

    // Host → game, from any thread: delivered by DeliverReplies on the main thread.
    void Reply(std::string message);
    void CallGameMethod(std::string name);
    // Hands every queued reply to the listener, in the order queued. Replies queued while
    // delivering wait for the next delivery.
    void DeliverReplies();
    std::size_t QueuedReplies() const;

    void Update() override { DeliverReplies(); }
    void OnDestroy() override;

  private:
    struct Pending {
        bool isMethod = false;
        std::string text;
    };
    mutable std::mutex m_mutex;
    std::vector<Pending> m_queue;
    Ref<HostListener> m_listener;
};

// Where the game finds the host: the activity that is current now, or none.
class HostPlayer {
  public:
    static HostActivity* currentActivity();
    static void SetCurrentActivity(HostActivity* activity);
};

}  // namespace vx
