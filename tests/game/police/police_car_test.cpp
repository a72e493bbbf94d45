// The police car and the policeman on their own: the car stops at its target, holds still while the
// policeman gets out and is free again 3 s later; escape reports come from the car only while nobody got
// out, from the policeman once; a change of form re-points the cars; the light bar's flash steps and siren;
// the minimap icon's blue and red turns.
#include "engine/audio/audio_library.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "game/city/ismart.h"
#include "game/police/cop_mini_map_item_color.h"
#include "game/police/police_lights.h"
#include "packages/minimap/minimap_icon.h"
#include "police_fixture.h"
#include "scenes/city/police_car_prefab.h"

namespace police_test {
namespace {

// Both escape events feed one counter, so a test learns who reported from the state it sets up and
// not from the count alone. The base fixture already holds the engine and the log, which is why
// the floor can be built in the constructor.
class PoliceCarTest : public PoliceTest {
protected:
    // The slab is 1 m thick and centred at -0.5 m, so its top lies at y = 0. It reaches 300 m each
    // way from the origin, which keeps the farthest target, at 200 m, above the floor.
    PoliceCarTest() {
        GameObject* floor = GameObject::Create("Floor");
        floor->SetLayer(13);
        floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
        floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(600, 1, 600));
    }
    // A bare object with the Cop component is enough here: the tests look at where he appears and
    // which car he belongs to, not at a model.
    static engine::Prefab Policeman() {
        return engine::Prefab("Policeman", [](GameObject& root) {
            root.SetName("Policeman");
            root.AddComponent<Cop>();
        });
    }
    GameObject* Target(const Vector3& at) {
        GameObject* g = GameObject::Create("ChasePoint");
        g->transform()->SetPosition(at);
        return g;
    }
    // The target is set right after the car is created, before the next engine step. Tests that
    // need no policeman from the car pass an empty prefab.
    AICarScript* Car(const engine::Prefab& policeman, GameObject* target) {
        GameObject* car = engine::Instantiate(scenes::MakePoliceCarPrefab(1, policeman), Vector3(0.0f));
        car->GetComponent<ISMART>()->policeAddons.Target = target;
        return car->GetComponent<AICarScript>();
    }
    int reports = 0;
    engine::EventHandle carReports_ = AICarScript::playerOutOfRangeEvent += [this] { ++reports; };
    engine::EventHandle copReports_ = Cop::playerOutOfRangeEvent += [this] { ++reports; };
    // The events are static and outlive the fixture, while the handlers capture `this`. Left
    // subscribed, a report in a later test would write to a destroyed object.
    ~PoliceCarTest() override {
        AICarScript::playerOutOfRangeEvent -= carReports_;
        Cop::playerOutOfRangeEvent -= copReports_;
    }
};

TEST_F(PoliceCarTest, TheCarStopsAtItsTargetAndLetsThePolicemanOut) {
    AICarScript* car = Car(Policeman(), Target(Vector3(0.0f, 0.0f, 40.0f)));
    car->stoppingDistance = 8.0f;
    // At most 1800 frames, or 30 s, are run. Leaving the loop in the very frame the flag rises
    // lets the checks below see the car as it stops, before the policeman is looked for.
    for (int k = 0; k < 60 * 30 && !car->chaseSuccessfull; ++k) engine.Step(kFrame);
    ASSERT_TRUE(car->chaseSuccessfull);
    auto* body = car->GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(car->gameObject()->CompareTag("TrafficCar"));
    EXPECT_FALSE(car->m_ISmartCar->enabled());
    for (const auto& wheel : car->m_ISmartCar->m_Wheels) EXPECT_EQ(wheel->motorTorque, 0.0f);
    // One more frame is given before the minimap icon must be gone and the policeman present.
    engine.Step(kFrame);
    EXPECT_EQ(car->GetComponentInChildren<pkg::MinimapIcon>(true), nullptr);
    ASSERT_TRUE(car->spawnedCop);
    EXPECT_NEAR(
        engine::Distance(car->spawnedCop->transform()->position(), car->copInstantiatePoint->position()),
        0.0f, 0.5f);
    EXPECT_EQ(car->spawnedCop->GetComponent<Cop>()->car.get(), car);
    // The limit is the stopping distance of 8 m plus half a metre of slack.
    EXPECT_LE(engine::Distance(car->transform()->position(), Vector3(0.0f, 0.0f, 40.0f)), 8.5f);
    // This passes the 3 s hold by a tenth of a second; the body must then be movable again, and
    // arriving must not have counted as an escape.
    Run(3.1f);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(reports, 0);
}

TEST_F(PoliceCarTest, EscapeReportsComeFromTheCarUntilThePolicemanIsOutThenFromHim) {
    struct Case {
        const char* name;
        float targetAt;  // m ahead of the car
        bool succeeded;  // the policeman already got out
        int reports;
    };
    const Case cases[] = {
        {"far from the car", 200.0f, false, 1},
        {"close to the car", 60.0f, false, 0},
        {"far, after the policeman got out", 200.0f, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports = 0;
        GameObject* target = Target(Vector3(0.0f, 0.0f, c.targetAt));
        AICarScript* car = Car(engine::Prefab(), target);
        // Raising the flag by hand before the first step puts the car in its "policeman out" state
        // without a drive to the target.
        car->chaseSuccessfull = c.succeeded;
        // Three seconds are 180 frames, so a count of exactly 1 also shows that the report is not
        // repeated every frame.
        Run(3.0f);
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(car->coolDownEventCalled, c.reports > 0);
        engine::Destroy(car->gameObject());
        engine::Destroy(target);
        // A step of no length lets the requested destruction go through, so the next case starts
        // without this car and target.
        engine.Step(0.0f);
    }
    // The policeman: 100 m from the car's target is an escape, reported once, from 2 s on.
    GameObject* target = Target(Vector3(0.0f, 0.0f, 100.0f));
    AICarScript* car = Car(engine::Prefab(), target);
    engine.Step(kFrame);
    // Held kinematic, the car cannot drive off while the policeman's own delay is timed.
    car->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    reports = 0;
    auto* cop = GameObject::Create("Policeman")->AddComponent<Cop>();
    engine.Step(0.0f);
    // With the flag up the car stays silent, as the third case above showed, so the one report
    // counted below is the policeman's. He stands at the origin, 100 m from the target.
    car->chaseSuccessfull = true;
    cop->SetCopCar(car);
    // 1.9 s is just short of his 2 s delay; the second run brings the total to 2.9 s, long enough
    // to show a single report.
    Run(1.9f);
    EXPECT_EQ(reports, 0);
    Run(1.0f);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(cop->coolDownEventCalled);
}

TEST_F(PoliceCarTest, AChangeOfFormRepointsEveryCarOfTheChase) {
    WantedLevelManager* m = Manager(1);
    GameObject* robot = Target(Vector3(0.0f, 0.0f, 60.0f));
    GameObject* bike = Target(Vector3(30.0f, 0.0f, 60.0f));
    AICarScript* a = Car(engine::Prefab(), robot);
    m->spawnedCopVehicles.emplace_back(a->GetComponent<CopVehicle>());
    m->spawnedCopVehicles.emplace_back(nullptr);  // a car already gone is skipped
    m->UpdateCopVehicleTargets(bike->transform());
    EXPECT_EQ(a->GetComponent<ISMART>()->policeAddons.Target.get(), bike);
}

TEST_F(PoliceCarTest, TheLightBarFlashesRedTwiceBlueTwiceThenPausesWithItsSiren) {
    GameObject* bar = GameObject::Create("PoliceLights");
    bar->SetActive(false);  // built, then shown as the driver shows it
    GameObject* red = GameObject::Create("Red", bar);
    GameObject* blue = GameObject::Create("Blue", bar);
    auto* siren = bar->AddComponent<engine::AudioSource>();
    siren->SetClip(engine::AudioLibrary::Get("police_siren"));
    siren->loop = true;
    auto* lights = bar->AddComponent<PoliceLights>();
    lights->RedLamps.emplace_back(red);
    lights->BlueLamps.emplace_back(blue);
    lights->time = 60.0f;  // one flash step per physics step
    bar->SetActive(true);
    struct Seen {
        int step;
        bool red, blue;
    };
    // An entry is added only when the step number changes, however many physics steps it lasts.
    // Fourteen entries cover the cycle of 12 and the first two steps of the next.
    std::vector<Seen> seen;
    for (int k = 0; k < 200 && seen.size() < 14; ++k) {
        engine.Step(0.02f);
        if (seen.empty() || seen.back().step != lights->lightNum)
            seen.push_back({lights->lightNum, red->activeSelf(), blue->activeSelf()});
    }
    EXPECT_EQ(lights->lightsMode, PoliceLights::LightsMode::Active);
    EXPECT_TRUE(siren->enabled());
    EXPECT_TRUE(siren->isPlaying());
    // Steps count from 1, so index 0 is a filler. Red shows at 1 and 3, blue at 5 and 7, and 8 to
    // 12 stay dark.
    const char* expected[13] = {"", "R", "-", "R", "-", "B", "-", "B", "-", "-", "-", "-", "-"};
    ASSERT_GE(seen.size(), 14u);
    for (size_t k = 0; k < seen.size(); ++k) {
        // The number wraps after 12: k = 11 expects step 12 and k = 12 expects step 1 again.
        EXPECT_EQ(seen[k].step, static_cast<int>(k % 12) + 1);
        const std::string shown = seen[k].red ? "R" : seen[k].blue ? "B" : "-";
        EXPECT_EQ(shown, expected[seen[k].step]) << "step " << seen[k].step;
        EXPECT_FALSE(seen[k].red && seen[k].blue);
    }
    lights->Active();  // off: dark and silent
    engine.Step(0.02f);
    EXPECT_FALSE(red->activeSelf());
    EXPECT_FALSE(blue->activeSelf());
    EXPECT_FALSE(siren->enabled());
}

TEST_F(PoliceCarTest, ThePoliceIconTurnsBlueAndRedEveryHalfSecond) {
    GameObject* car = GameObject::Create("PoliceCar");
    auto* icon = car->AddComponent<pkg::MinimapIcon>();
    icon->ApplyKind(pkg::MinimapIconKind::Police);
    car->AddComponent<CopMiniMapItemColor>();
    const engine::Color blue(0, 0, 1, 1), red(1, 0, 0, 1);
    // The samples fall at 0.55, 1.05 and 1.55 s, each 0.05 s after a turn, so a frame of rounding
    // cannot change the colour seen.
    Run(0.55f);
    EXPECT_EQ(icon->color, blue);
    Run(0.5f);
    EXPECT_EQ(icon->color, red);
    Run(0.5f);
    EXPECT_EQ(icon->color, blue);
}

}  // namespace
}  // namespace police_test
