#pragma once
// The backdrop's motion is a function of time, posed only where it can be seen: nothing draws it
// headless, so it is not posed at all there (its component does not even run), and a decoration
// whose renderers were not drawn in the last frame is posed a few times a second only, so it is
// in place when the camera reaches it.

#include <list>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

class DecorativeMotion {
  public:
    void Watch(std::vector<vx::MeshRenderer*> renderers) {
        m_renderers.assign(renderers.begin(), renderers.end());
    }
    // Watches every renderer under `root` (the decoration's own object, which outlives this),
    // gathered the first time a drawn frame asks: headless they are never needed.
    void WatchUnder(vx::GameObject& root) {
        m_renderers.clear();
        m_root = &root;
    }
    // Whether to pose the decoration this frame.
    bool Due() {
        if (!vx::Renderer::IsDrawing()) return false;
        if (m_root) {
            Watch(m_root->GetComponentsInChildren<vx::MeshRenderer>(true));
            m_root = nullptr;
        }
        const double now = vx::Time::UnscaledTime();
        bool seen = false;
        for (const auto& r : m_renderers) seen = seen || (r && r->IsVisible());
        if (!seen && now - m_lastPosed < kUnseenInterval) return false;
        m_lastPosed = now;
        return true;
    }

  private:
    static constexpr double kUnseenInterval = 0.25;  // seconds
    std::vector<vx::Ref<vx::MeshRenderer>> m_renderers;
    vx::GameObject* m_root = nullptr;  // renderers still to gather from under it
    double m_lastPosed = -1e9;
};

// The component of a decoration that moves only for the eye. Where nothing draws (headless) it
// leaves the frame's Update, and comes back as soon as a renderer starts drawing.
class DecorationComponent : public vx::Component {
  public:
    ~DecorationComponent() override { StopResting(); }

  protected:
    // True while nothing draws; the component then rests until drawing starts.
    bool RestWhileUndrawn() {
        if (vx::Renderer::IsDrawing()) return false;
        LeaveUpdate();
        StopResting();
        m_restingAt = Resting().insert(Resting().end(), this);
        m_resting = true;
        static const vx::ListenerId wake = vx::Renderer::OnDrawingChanged.Add([](bool drawing) {
            if (drawing)
                for (DecorationComponent* d : Resting()) d->RejoinUpdate();
        });
        (void)wake;
        return true;
    }

  private:
    // The decorations that came to rest, in that order; one listener on the drawing switch wakes
    // them all (a listener each made every scene's teardown quadratic in the decorations). A
    // woken decoration stays listed, so a later switch finds it again, until it rests anew or goes.
    static std::list<DecorationComponent*>& Resting() {
        static auto* resting = new std::list<DecorationComponent*>;  // outlives every component
        return *resting;
    }
    void StopResting() {
        if (m_resting) Resting().erase(m_restingAt);
        m_resting = false;
    }

    std::list<DecorationComponent*>::iterator m_restingAt;
    bool m_resting = false;
};
