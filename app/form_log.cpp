// FormLog (see form_log.h).
#include "app/form_log.h"

#include "app/object_paths.h"
#include "engine/core.h"
#include "engine/core/stats.h"

namespace app {

namespace {
// Reached by comparing game time, so a form entered at 10.0 s counts on the first frame at 11.0 s
// or later.
constexpr float kUsedAfterSeconds = 1.0f;  // a form counts as used after being current this long
constexpr float kJumpMetres = 5.0f;        // a move longer than this within one frame is not travel
}  // namespace

void FormLog::AfterFrame() {
    engine::Engine& e = engine::Engine::Current();
    const int loads = static_cast<int>(e.sceneHistory().size());
    // sceneLoads_ starts at -1, so the first call does the lookup; after that it is repeated only
    // when the history changes length.
    if (loads != sceneLoads_) {
        sceneLoads_ = loads;
        manager_ = FindComponentOfType("PlayerManager");
        form_.clear();
    }
    // Cleared before the early returns below; form_, position_ and speed_ keep their last values,
    // so hasPlayer() tells whether they are current.
    hasPlayer_ = false;
    player_ = nullptr;
    engine::Component* manager = manager_.get();
    if (!manager) return;
    const engine::Value self = engine::Value::FromObject(manager);
    const std::optional<engine::Value> state = engine::Registry::Get(self, "playerState");
    const std::optional<engine::Value> current = engine::Registry::Get(self, "currentPlayer");
    engine::GameObject* player = current ? AsGameObject(*current) : nullptr;
    if (!state || !player) return;
    hasPlayer_ = true;
    player_ = player;

    const double now = engine::Time::time();
    const std::string form = state->ToString();
    const engine::Vector3 position = player->transform()->position();
    // A new form only sets the baseline and returns, so the gap between two forms' objects is not
    // added as distance.
    if (form != form_) {
        form_ = form;
        formSince_ = now;
        formCounted_ = false;
        position_ = position;
        speed_ = 0.0f;
        return;
    }
    if (!formCounted_ && now - formSince_ >= kUsedAfterSeconds) {
        engine::Stats::AddUnique("player.forms_used", form_);
        formCounted_ = true;
    }
    const float step = engine::Distance(position, position_);
    const float dt = engine::Time::deltaTime();
    // Moved on before the jump test; otherwise the steps after a jump would still be measured from
    // the old place and dropped too.
    position_ = position;
    if (step > kJumpMetres) return;
    engine::Stats::Add("player.distance_m", step);
    if (dt > 0.0f) speed_ = step / dt;
}

}  // namespace app
