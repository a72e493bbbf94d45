// The enemy container and the clearing of far enemies: templates by mission kind, the spawned list that a
// death empties (the body goes 4 s later), the spawner's enemies joining the list and paying for their
// deaths, and far unseen enemies cleared with their place in the budget given back.
#include "game/combat/enemy_container.h"
#include "combat_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/city/ai_contoller.h"
#include "game/city/create_ai.h"
#include "game/combat/destroy_enemy.h"

namespace combat_test {
namespace {

// Adds an enemy container to the combat level and follows enemies through it: made from a template
// list or by the spawner, entered in the spawned list, then removed by death or by distance. A
// death is caused by TakeDamage, and its effects are read at once from the list, the spawner's
// kill count and the level manager's points. The removal of the body is awaited by running frames.
// The base set-up has to come first, since it builds the level and ground that the container and
// enemies stand in.
class EnemyContainerTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        container = GameObject::Create("EnemyContainer")->AddComponent<EnemyContainer>();
        engine().Step(kFrame);
    }
    // Each copy takes the template's name, which tells the test which list it was drawn from.
    static engine::Prefab Named(const std::string& name) {
        return engine::Prefab(name, [name](GameObject& g) { g.SetName(name); });
    }
    EnemyContainer* container = nullptr;
};

TEST_F(EnemyContainerTest, EachMissionKindDrawsFromItsOwnList) {
    EXPECT_EQ(EnemyContainer::enemyContainer.get(), container);
    // With one entry in each list the result is certain, however the container picks among them.
    container->enemies = {Named("Thug")};
    container->civilians = {Named("Walker")};
    container->chasePoint = {Named("Flag")};
    GameObject* car = GameObject::Create("ChaseCar");
    container->aiCars = {car};
    struct Case {
        const char* kind;
        const char* made;
    };
    for (const Case& c : {Case{"Enemies", "Thug"}, Case{"MissionReach", "Flag"}, Case{"Civilians", "Walker"},
                          Case{"", "Walker"}}) {
        SCOPED_TRACE(c.kind);
        GameObject* g = container->SpawnEnemy(c.kind);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->name(), c.made);
        EXPECT_FALSE(g->activeSelf());  // the mission places and activates it
    }
    EXPECT_EQ(container->SpawnEnemy("Chase"), car);  // the car itself, no copy
    EXPECT_TRUE(car->activeSelf());
    // An empty list must yield null, so callers have to check the result.
    container->enemies.clear();
    EXPECT_EQ(container->SpawnEnemy("Enemies"), nullptr);
}

TEST_F(EnemyContainerTest, AListedEnemyLeavesTheListWhenItDiesAndIsGoneFourSecondsLater) {
    HumanoidAi* listed = Enemy(Vector3(-5.0f, 0.0f, -10.0f));
    // This one is never listed; its death checks that an enemy unknown to the container can die
    // without disturbing the list.
    HumanoidAi* other = Enemy(Vector3(5.0f, 0.0f, -10.0f));
    container->AddToSpawnedEnemiesList(listed->gameObject());
    Run(0.2f);
    // Held as a reference because the body is destroyed during the test, and this turns null when
    // that happens.
    engine::Ref<GameObject> body(listed->gameObject());
    listed->TakeDamage(100);
    other->TakeDamage(100);
    EXPECT_TRUE(container->GetSpawnedEnemies().empty());
    // The checks come at 3.8 s and 4.2 s after the death, on either side of the 4 s delay.
    Run(3.8f);
    EXPECT_TRUE(body != nullptr);
    Run(0.4f);
    EXPECT_TRUE(body == nullptr);
}

TEST_F(EnemyContainerTest, TheSpawnersEnemiesJoinTheListAndPayForTheirDeaths) {
    // The budget, spawner and container are linked inside one batch, so the wiring is complete
    // before the first frame that could spawn anything.
    engine().BeginBatch();
    GameObject* host = GameObject::Create("MinimapPlayer");
    auto* budget = host->AddComponent<AIContoller>();
    auto* spawner = host->AddComponent<CreateAI>();
    budget->createAI = spawner;
    budget->enemyPrefabs = {EnemyPrefab()};
    // No room for pedestrians, which leaves the enemy as the only thing to spawn.
    budget->maxHumans = 0;
    spawner->spotRadius = 0.5f;
    spawner->spawnRadius = 30.0f;
    spawner->maxDistance = 40.0f;
    container->SetSpawner(spawner);
    engine().EndBatch();
    Run(0.1f);
    ASSERT_EQ(budget->currentEnemies, 1);
    ASSERT_EQ(container->GetSpawnedEnemies().size(), 1u);
    auto* ai = container->GetSpawnedEnemies()[0]->GetComponent<HumanoidAi>();
    ASSERT_NE(ai, nullptr);
    // Read just before the kill, so the 500 points measured afterwards come from this death alone.
    const int points = manager->currentPoint;
    ai->TakeDamage(100);
    EXPECT_EQ(spawner->totalEnemiesKilled, 1);
    EXPECT_EQ(manager->currentPoint, points + 500);
    EXPECT_TRUE(container->GetSpawnedEnemies().empty());
}

TEST_F(EnemyContainerTest, AFarEnemyNobodySeesIsClearedAndFreesItsPlaceInTheBudget) {
    // Seen from the host at z = -200, the first enemy is about 250 m away, inside its 300 m, while
    // the other two are about 245 m away, beyond their 150 m. The second and third differ only in
    // being seen, so each row isolates one condition.
    struct Case {
        const char* what;
        Vector3 at;
        float clearDistance;
        bool cleared;
    };
    // The population's centre is 250 m and more away from all three; the camera sees only the second.
    const Case cases[] = {{"unseen but within its distance", {50, 0, 45}, 300.0f, false},
                          {"far but seen", {-50, 0, 40}, 150.0f, false},
                          {"far and unseen", {50, 0, 40}, 150.0f, true}};
    engine().BeginBatch();
    GameObject* host = GameObject::Create("MinimapPlayer");
    host->transform()->SetPosition(Vector3(0.0f, 0.0f, -200.0f));
    auto* budget = host->AddComponent<AIContoller>();
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetPosition(Vector3(-50.0f, 2.0f, -10.0f));
    // The camera looks along +Z at the second enemy, 50 m ahead. The third stands 100 m to the
    // side, about 63 degrees off that axis, and the first about 61.
    eye->transform()->LookAt(Vector3(-50.0f, 1.0f, 40.0f));
    eye->AddComponent<engine::Camera>();
    engine().EndBatch();
    std::vector<engine::Ref<GameObject>> enemies;
    for (const Case& c : cases) {
        HumanoidAi* ai = Enemy(c.at);
        auto* clearing = ai->gameObject()->AddComponent<DestroyEnemy>();
        GameObject* look = GameObject::Create("Body", ai->gameObject());
        look->transform()->SetLocalPosition(Vector3(0.0f, 0.9f, 0.0f));
        // The enemy template has no renderer, so a cube is added as the body whose visibility the
        // clearing component can ask about.
        auto* r = look->AddComponent<engine::MeshRenderer>();
        r->SetMesh(engine::Mesh::Primitive(engine::PrimitiveType::Cube));
        clearing->myBody = r;
        clearing->clearDistance = c.clearDistance;
        enemies.emplace_back(ai->gameObject());
    }
    // These enemies were made directly and not by the spawner, so their places are entered by
    // hand; clearing one must bring 3 down to 2.
    budget->currentEnemies = 3;
    Run(1.0f);
    for (size_t i = 0; i < enemies.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(enemies[i] == nullptr, cases[i].cleared);
    }
    EXPECT_EQ(budget->currentEnemies, 2);
}

}  // namespace
}  // namespace combat_test
