// SwitchEventRelay and EnableObjectAtCreation: the on and off events follow the object's switching; the other
// object is switched on when the relay's object is created.
#include "game/ui/switch_event_relay.h"

#include <gtest/gtest.h>

#include "engine/core.h"
#include "support/test_support.h"

namespace {

class RelayTest : public ::testing::Test {
protected:
    testing_support::LogCapture log;
    engine::Engine engine;
};

}  // namespace

TEST_F(RelayTest, RaisesOnAndOffAsTheObjectIsSwitched) {
    engine::GameObject* g = engine::GameObject::Create("Panel");
    g->SetActive(false);
    auto* relay = g->AddComponent<SwitchEventRelay>();
    int on = 0, off = 0;
    relay->onSwitchedOn += [&] { ++on; };
    relay->onSwitchedOff += [&] { ++off; };
    g->SetActive(true);
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_EQ(on, 2);
    EXPECT_EQ(off, 1);
    relay->SetEnabled(false);  // the component switched off counts too
    EXPECT_EQ(off, 2);
}

TEST_F(RelayTest, EnableObjectAtCreationSwitchesItsObjectOn) {
    engine::GameObject* target = engine::GameObject::Create("Hint");
    target->SetActive(false);
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);
    auto* enabler = holder->AddComponent<EnableObjectAtCreation>();
    enabler->objectToEnable = target;
    EXPECT_FALSE(target->activeSelf());
    holder->SetActive(true);  // created in the scene now
    EXPECT_TRUE(target->activeSelf());

    engine::GameObject::Create("Empty")->AddComponent<EnableObjectAtCreation>();  // nothing set: nothing
    EXPECT_TRUE(log.errors().empty());
}
