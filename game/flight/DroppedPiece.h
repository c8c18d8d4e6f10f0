#pragma once
// A piece of a dropped pod tumbling away. It never comes at the camera: its drift toward the
// camera is taken away when it falls off, and a piece that still gets close to the camera's
// eye (a rocket that had turned toward the camera, a shake) is hidden before it can fill the
// view.

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

class DroppedPiece : public vx::Component {
  public:
    // Nearer than this to the main camera (along its view) a piece is hidden: at the flight's
    // viewing distance of 30 a pod fills a tenth of the view, at 6 half of it.
    static constexpr float kMinCameraDistance = 8.0f;

    // The shown ones of the pieces of one pod, made one after another with nothing between them
    // that the Update step calls: the first still shown checks them all, in that order, in one
    // Update (as their own Updates, one after another, would). A hidden piece leaves the group
    // and checks itself again if shown again.
    static void Together(const std::vector<DroppedPiece*>& pieces);

    ~DroppedPiece() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Group;
    void CheckView(const glm::mat4& view);
    std::shared_ptr<Group> m_group;
};
