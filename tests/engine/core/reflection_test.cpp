// The reflection registry: fields, properties and operations read, written and called by name, enums by
// enumerator name, messages to every receiver, events raised on a snapshot.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "support/test_support.h"

using namespace engine;

namespace refltest {

// The gap makes the values 0, 5 and 6, so a lookup that mixed up an enumerator's position with its
// value would fail.
enum class Placement { TopLeft, Center = 5, BottomRight };
REFLECT_ENUM(Placement, TopLeft, Center, BottomRight)

struct Wallet {
    int coins = 500;
    int getCurrentCoins() const { return coins; }
    void addToCoins(int amount) { coins += amount; }
};
// Wallet is a plain struct and no component, which shows that records can be reflected and called
// by name too.
REFLECT(Wallet, FIELD(coins), OP(getCurrentCoins), OP(addToCoins))

class Panel : public Component {
public:
    Placement placement = Placement::TopLeft;
    std::string heading = "none";
    float speed = 1.5f;
    Vector3 offset{0.0f};
    Ref<GameObject> target;
    Wallet wallet;
    // Points at the panel's own wallet, so both fields lead to the same coins.
    Wallet* walletPtr = &wallet;
    std::vector<int> items{1, 2, 3};
    int damageTaken = 0;
    int shown = 0;

    void Show(Placement p, const std::string& text) {
        placement = p;
        heading = text;
        ++shown;
    }
    // Forwards to the two-argument overload, which alone raises the shown count, so a call through
    // either overload counts once.
    void Show(Placement p) { Show(p, "default"); }
    void TakeDamage(int amount) { damageTaken += amount; }
    float Twice(float v) const { return v * 2; }
};
// OP_OVERLOAD spells out the return and parameter types because the name Show alone does not say
// which overload is meant. Names with a single function need only OP.
REFLECT(Panel, FIELD(placement), FIELD(heading), FIELD(speed), FIELD(offset), FIELD(target), FIELD(wallet),
        FIELD(walletPtr), FIELD(items), OP_OVERLOAD(Show, void, Placement, const std::string&),
        OP_OVERLOAD(Show, void, Placement), OP(TakeDamage), OP(Twice))

class Armour : public Component {
public:
    int hits = 0;
    // Shares only the name with Panel's operation, not a common interface. It ignores the amount
    // and counts calls, so a test can see that the message arrived.
    void TakeDamage(int) { ++hits; }
};
REFLECT(Armour, OP(TakeDamage))

class Bystander : public Component {};  // no TakeDamage

class SpecialPanel : public Panel {
public:
    int extra = 7;
};
// Lists only its own field; the members of Panel are found through BASE.
REFLECT(SpecialPanel, BASE(Panel), FIELD(extra))

class ReflectionTest : public ::testing::Test {
protected:
    // The order of these members matters, as each is initialised from those above it: the engine
    // must exist before the object is created, the component needs the object, and self wraps the
    // component. Writes through self land in panel.
    testing_support::LogCapture log;
    Engine engine;
    GameObject* go = GameObject::Create("panel");
    Panel* panel = go->AddComponent<Panel>();
    Value self = Value::FromObject(panel);
};

TEST_F(ReflectionTest, FieldsReadAndWrittenByName) {
    // 1.5 is exact in both float and double, so a plain equality check is enough here.
    EXPECT_EQ(Registry::Get(self, "speed")->AsFloat(), 1.5);
    EXPECT_TRUE(Registry::Set(self, "speed", Value::Float(3.0)));
    EXPECT_FLOAT_EQ(panel->speed, 3.0f);
    EXPECT_TRUE(Registry::Set(self, "heading", Value::String("Mission")));
    EXPECT_EQ(panel->heading, "Mission");
    EXPECT_TRUE(Registry::Set(self, "offset", Value::Vec3({1, 2, 3})));
    EXPECT_EQ(panel->offset, Vector3(1, 2, 3));
    EXPECT_EQ(Registry::Get(self, "items")->count(), 3u);
    // Wrong kinds and unknown names are refused, the field keeps its value.
    EXPECT_FALSE(Registry::Set(self, "speed", Value::String("fast")));
    EXPECT_FALSE(Registry::Set(self, "nothing", Value::Int(1)));
    EXPECT_FLOAT_EQ(panel->speed, 3.0f);
    // An unknown name gives an empty optional, not a null value, so Get may be dereferenced
    // directly only for names known to exist.
    EXPECT_FALSE(Registry::Get(self, "nothing").has_value());
}

TEST_F(ReflectionTest, EnumsByValueAndByEnumeratorName) {
    EXPECT_TRUE(Registry::Set(self, "placement", Value::String("Center")));
    EXPECT_EQ(panel->placement, Placement::Center);
    Value v = *Registry::Get(self, "placement");
    EXPECT_EQ(v.ToString(), "Center");
    // The value read back carries both the number and the name, so it equals an integer as well as
    // a string.
    EXPECT_TRUE(v == Value::Int(5));
    EXPECT_TRUE(v == Value::String("Center"));
    EXPECT_TRUE(Registry::Set(self, "placement", Value::Int(6)));
    EXPECT_EQ(panel->placement, Placement::BottomRight);
    EXPECT_FALSE(Registry::Set(self, "placement", Value::String("Nowhere")));
}

TEST_F(ReflectionTest, OperationsCalledByNameWithEnumArgumentNamed) {
    // The string for the first parameter is turned into the enumerator because that parameter is a
    // Placement, while the second stays text.
    auto r = Registry::Call(self, "Show", {Value::String("BottomRight"), Value::String("Hello")});
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(panel->placement, Placement::BottomRight);
    EXPECT_EQ(panel->heading, "Hello");
    // Overloads are told apart by the number of arguments.
    Registry::Call(self, "Show", {Value::String("Center")});
    EXPECT_EQ(panel->heading, "default");
    EXPECT_EQ(panel->shown, 2);
    EXPECT_DOUBLE_EQ(Registry::Call(self, "Twice", {Value::Float(2.5)})->AsFloat(), 5.0);
    // A bad argument logs and does not call.
    Registry::Call(self, "TakeDamage", {Value::String("lots")});
    EXPECT_EQ(panel->damageTaken, 0);
    EXPECT_TRUE(log.HasError("TakeDamage"));
    // A result is present after the void Show above, so an empty one means that no call was made.
    EXPECT_FALSE(Registry::Call(self, "Show", {}).has_value());  // no zero-argument Show
}

TEST_F(ReflectionTest, PathsFollowReferencesAndRecords) {
    GameObject* other = GameObject::Create("other");
    panel->target = other;
    Value target = *Registry::Get(self, "target");
    EXPECT_EQ(target.asObject(), other);
    EXPECT_EQ(Registry::Get(target, "name")->AsString(), "other");
    // A record by value and by pointer both read as objects; zero-argument operations read like fields.
    for (const char* field : {"wallet", "walletPtr"}) {
        Value w = *Registry::Get(self, field);
        ASSERT_EQ(w.kind(), Value::Kind::Object) << field;
        // The getter runs when it is read with Get, so a path can go through it as if it were a
        // field.
        EXPECT_EQ(Registry::Get(w, "getCurrentCoins")->AsInt(), 500) << field;
    }
    // The value refers to the wallet inside the panel and not to a copy, so adding 25 to 500
    // changes the panel itself to 525.
    Registry::Call(*Registry::Get(self, "wallet"), "addToCoins", {Value::Int(25)});
    EXPECT_EQ(panel->wallet.coins, 525);
    // A destroyed target reads as null.
    Destroy(other);
    // Destruction waits for the end of the frame, and a step of zero length is enough to reach it.
    // The field still exists afterwards, so Get returns a value, and that value is null.
    engine.Step(0.0f);
    EXPECT_TRUE(Registry::Get(self, "target")->isNull());
}

TEST_F(ReflectionTest, DerivedTypesSeeTheirBaseMembers) {
    auto* special = GameObject::Create("special")->AddComponent<SpecialPanel>();
    Value v = Value::FromObject(special);
    EXPECT_EQ(v.objectType()->name, "SpecialPanel");
    EXPECT_EQ(Registry::Get(v, "extra")->AsInt(), 7);
    EXPECT_FLOAT_EQ(static_cast<float>(Registry::Get(v, "speed")->AsFloat()), 1.5f);
    EXPECT_TRUE(v.objectType()->IsA(TypeOf<Panel>()));
    // The base chain reaches Component although the REFLECT line of Panel names no base.
    EXPECT_TRUE(v.objectType()->IsA(TypeOf<Component>()));
    EXPECT_EQ(Registry::FindType("SpecialPanel"), v.objectType());
    // Engine types reflect their properties too.
    Value t = Value::FromObject(special->transform());
    // Position is reached through accessors and not a public field, so setting it by name has to
    // go through the setter.
    EXPECT_TRUE(Registry::Set(t, "position", Value::Vec3({1, 2, 3})));
    EXPECT_EQ(special->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(Registry::Get(Value::FromObject(special), "enabled")->AsBool(), true);
}

TEST_F(ReflectionTest, SendMessageReachesEveryReceiverAndNothingElse) {
    auto* armour = go->AddComponent<Armour>();
    go->AddComponent<Bystander>();
    // The result is the number of components that received the message: panel adds the 10, armour
    // counts one hit, and the bystander is passed over.
    EXPECT_EQ(go->SendMessage("TakeDamage", 10), 2);
    EXPECT_EQ(panel->damageTaken, 10);
    EXPECT_EQ(armour->hits, 1);
    EXPECT_EQ(go->SendMessage("NobodyHasThis"), 0);
    EXPECT_TRUE(log.errors().empty());  // no receiver required
    go->SetActive(false);
    EXPECT_EQ(go->SendMessage("TakeDamage", 10), 0);  // inactive objects get no messages
}

TEST_F(ReflectionTest, EventSubscribedDuringARaiseIsCalledOnlyNextTime) {
    Event<int> ev;
    std::vector<std::string> calls;
    // Lives outside the listener so that it lasts between raises. Once it is set, the second raise
    // does not subscribe another late listener.
    EventHandle late;
    ev += [&](int v) {
        calls.push_back("first " + std::to_string(v));
        if (!late) late = ev += [&](int w) { calls.push_back("late " + std::to_string(w)); };
    };
    // A raise walks a snapshot of the listeners, so the one added during this call is left out and
    // first runs in the second raise.
    ev(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    ev(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
    ev -= late;
    ev(3);
    EXPECT_EQ(calls.back(), "first 3");
}

TEST_F(ReflectionTest, EventListenerBoundToAnObjectEndsWithIt) {
    Event<> ev;
    int calls = 0;
    // The listener captures only the local counter and not the panel, so a wrong call after the
    // panel is gone would show as a count of 2.
    ev.Add(panel, [&] { ++calls; });
    ev();
    Destroy(go);
    // The panel goes only at the end of the frame, so this step must come before the second raise.
    engine.Step(0.0f);
    ev();  // the panel is gone: its listener must not run
    EXPECT_EQ(calls, 1);
}

}  // namespace refltest
