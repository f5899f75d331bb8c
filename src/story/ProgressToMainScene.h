// The first scene: checks that the game's data can be read, then loads the game scene.
#pragma once
#include "engine/Component.h"

class ProgressToMainScene : public eng::Component {
  public:
    static constexpr const char* kPermission = "android.permission.WRITE_EXTERNAL_STORAGE";
    static constexpr int kGameScene = 1;

    void OnCreate() override;
    void OnFrame() override;

  private:
    bool loading_ = false;
};
