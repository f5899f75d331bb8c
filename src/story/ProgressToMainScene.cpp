// Expansion data and the storage permission; devices without either go straight on.
#include "story/ProgressToMainScene.h"

#include "engine/Services.h"

void ProgressToMainScene::OnCreate() {
    eng::Application& app = services().app;
    // The expansion data counts as readable when its test resource loads; a device that never
    // asks for the permission has no expansion data to check.
    const bool readable =
        services().resources.LoadText("OBBTest").has_value() || app.HasPermission(kPermission);
    if (readable) {
        app.LoadScene(kGameScene);
        loading_ = true;
    } else {
        app.RequestPermission(kPermission);
    }
}

void ProgressToMainScene::OnFrame() {
    if (loading_) return;
    if (services().app.HasPermission(kPermission)) {
        services().app.LoadScene(kGameScene);
        loading_ = true;
    }
}
