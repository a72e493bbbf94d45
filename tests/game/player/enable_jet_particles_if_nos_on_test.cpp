// EnableJetParticlesIfNosOn: the cruise jets show while the car does not boost (boost input exactly 1
// included) and the boost flames while it does; the jet sound plays exactly when nosParticlesOn is set.
#include "game/player/enable_jet_particles_if_nos_on.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "packages/vehicles/vehicle_controller.h"
#include "packages/vehicles/vehicle_fixture.h"
#include "packages/vehicles/vehicle_prefabs.h"

namespace {

using namespace engine;

// A car built from the default prefab carries a child object with two jets, two flames, a silent
// sound and the effect under test. The tests change the car's inputs or the effect's setting, let
// time pass and check which objects are active and whether the sound plays. The effect's lists and
// sound are filled in before the first run, while its car reference is left for the component to
// find.
class JetTest : public vehicles_test::VehicleFixture {
protected:
    JetTest() {
        pkg::VehicleDef def = pkg::DefaultCarDef();
        def.engineSound = false;
        GameObject* g = Instantiate(pkg::MakeCarPrefab(def), Vector3(0, 0.05f, 0), kQuatIdentity);
        car = g->GetComponent<pkg::VehicleController>();
        GameObject* holder = GameObject::Create("Jets", g);
        for (const char* n : {"JetL", "JetR"}) jets.push_back(GameObject::Create(n, holder));
        for (const char* n : {"FlameL", "FlameR"}) {
            flames.push_back(GameObject::Create(n, holder));
            // Flames start hidden and jets shown, which is already the cruise state.
            flames.back()->SetActive(false);
        }
        sound = holder->AddComponent<AudioSource>();
        sound->SetClip(AudioClip::CreateSilent("jet", 2.0f));
        // Looping keeps the 2 s clip from ending by itself, and with playOnAwake off the source
        // does not start on its own, so isPlaying reflects what the effect does.
        sound->loop = true;
        sound->playOnAwake = false;
        effect = holder->AddComponent<EnableJetParticlesIfNosOn>();
        for (GameObject* j : jets) effect->jetparticles.emplace_back(j);
        for (GameObject* f : flames) effect->nosParticleSystem.emplace_back(f);
        effect->jetSound = sound;
    }
    // The two groups are exact opposites, so one flag describes both: if the jets are shown, both
    // flames must be hidden.
    void ExpectShown(bool jetsShown) {
        for (GameObject* j : jets) EXPECT_EQ(j->activeSelf(), jetsShown);
        for (GameObject* f : flames) EXPECT_EQ(f->activeSelf(), !jetsShown);
    }
    pkg::VehicleController* car = nullptr;
    std::vector<GameObject*> jets, flames;
    AudioSource* sound = nullptr;
    EnableJetParticlesIfNosOn* effect = nullptr;
};

TEST_F(JetTest, CruiseJetsWithoutBoostFlamesWhileBoosting) {
    car->gasInput = 1.0f;
    Run(0.5f);
    EXPECT_EQ(effect->carController.get(), car);
    EXPECT_EQ(effect->totalJetParticles, 2);
    // Full gas without boost gives exactly 1, the border case, which must still count as cruising.
    // The assertion stops the test if the car is not in that state.
    ASSERT_EQ(car->boostInput(), 1.0f);
    ExpectShown(true);

    car->boost = true;
    Run(0.5f);
    ASSERT_GT(car->boostInput(), 1.0f);
    ExpectShown(false);

    car->boost = false;
    // Longer than the other runs, so that the boost input has time to come back to exactly 1.
    Run(1.0f);
    ASSERT_EQ(car->boostInput(), 1.0f);
    ExpectShown(true);
}

TEST_F(JetTest, JetSoundFollowsTheSetting) {
    // This test gives the car neither gas nor boost, so the sound is shown to depend on the
    // setting and not on boosting.
    effect->nosParticlesOn = false;
    Run(0.1f);
    EXPECT_FALSE(sound->enabled());
    EXPECT_FALSE(sound->isPlaying());

    effect->nosParticlesOn = true;
    Run(0.1f);
    EXPECT_TRUE(sound->enabled());
    EXPECT_TRUE(sound->isPlaying());

    effect->nosParticlesOn = false;
    Run(0.1f);
    EXPECT_FALSE(sound->enabled());
    EXPECT_FALSE(sound->isPlaying());
}

}  // namespace
