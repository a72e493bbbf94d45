// Material named values, defaults and errors, and shared materials against per-renderer instances.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "support/test_support.h"

using namespace engine;

namespace {

// Exercises Material first as a standalone object, then through MeshRenderer on scene objects. The
// standalone tests write values by name, read them back by name or accessor, and count the errors
// logged for absent ones. The renderer tests turn on one rule: sharedMaterial() returns what the
// renderer draws with, and the first material() call puts a private copy in that place, which
// takes the later writes.
class MaterialTest : public ::testing::Test {
protected:
    testing_support::LogCapture log;
    Engine engine;
};

TEST_F(MaterialTest, NamedValuesRoundTripAndBuiltInsExist) {
    Material m(Material::kStandard, Color(1, 0, 0, 1));
    EXPECT_EQ(m.color(), Color(1, 0, 0, 1));
    EXPECT_EQ(m.GetColor("_Color"), Color(1, 0, 0, 1));
    EXPECT_EQ(m.emissionColor(), Color(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(m.GetFloat("_Progress"), 1.0f);
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty("_EmissionColor"));
    EXPECT_TRUE(m.HasProperty("_Progress"));
    // The main texture has no entry until one is set, and asking about it logs nothing, as the
    // empty error list at the end confirms.
    EXPECT_FALSE(m.HasProperty("_MainTex"));

    // A component above 1 is kept as given: the 4 comes back unclamped.
    m.SetColor("_EmissionColor", Color(0, 0, 4, 1));
    m.SetFloat("_Progress", 0.25f);
    // "_Glow" is not among the built-in names; setting it creates the property.
    m.SetFloat("_Glow", 3.0f);
    auto tex = std::make_shared<Texture2D>(4, 4);
    m.SetTexture("_MainTex", tex);
    EXPECT_EQ(m.emissionColor(), Color(0, 0, 4, 1));
    EXPECT_FLOAT_EQ(m.GetFloat("_Progress"), 0.25f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 3.0f);
    EXPECT_EQ(m.GetTexture("_MainTex"), tex);
    EXPECT_EQ(m.mainTexture(), tex);
    EXPECT_TRUE(m.HasProperty("_Glow"));
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(MaterialTest, MissingNamesGiveSafeValuesAndOneErrorEach) {
    Material m;
    m.name = "Road";
    EXPECT_EQ(m.GetColor("_Tint"), Color(0, 0, 0, 1));
    // The same missing name is read twice on purpose, since the second read must stay silent.
    EXPECT_EQ(m.GetColor("_Tint"), Color(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(m.GetFloat("_Speed"), 0.0f);
    EXPECT_EQ(m.GetTexture("_BumpMap"), nullptr);
    EXPECT_EQ(m.mainTexture(), nullptr);  // the accessor of an optional texture stays quiet
    EXPECT_FLOAT_EQ(m.GetFloatOr("_Speed", 2.0f), 2.0f);
    // One each for "_Tint", "_Speed" and "_BumpMap". mainTexture() and GetFloatOr() have their own
    // answer for an absent value and add none.
    EXPECT_EQ(log.errors().size(), 3u);
    EXPECT_TRUE(log.HasError("'Road' has no property '_Tint'"));
}

TEST_F(MaterialTest, UnknownShaderFallsBackToStandard) {
    Material m("Toon");
    // The constructor swaps the unknown name for the standard shader, so the material still has a
    // known one.
    EXPECT_EQ(m.shader(), Material::kStandard);
    EXPECT_TRUE(log.HasError("unknown shader 'Toon'"));
}

TEST_F(MaterialTest, CopiesAreNewMaterialsWithTheSameValues) {
    Material a(Material::kUnlit, Color(0, 1, 0, 1));
    a.SetFloat("_Progress", 0.5f);
    Material b(a);
    EXPECT_NE(a.id(), b.id());
    EXPECT_EQ(b.shader(), Material::kUnlit);
    EXPECT_FLOAT_EQ(b.GetFloat("_Progress"), 0.5f);
    // Writing to the copy after it was made shows that the two don't share storage for their
    // values.
    b.SetColor(Color(0, 0, 1, 1));
    EXPECT_EQ(a.color(), Color(0, 1, 0, 1));
}

TEST_F(MaterialTest, SharedMaterialChangesEveryUserAnInstanceOnlyItsRenderer) {
    auto shared = Material::Create(Material::kStandard, Color(1, 1, 1, 1));
    shared->name = "Paint";
    auto* a = CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshRenderer>();
    auto* b = CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    shared->SetColor(Color(1, 0, 0, 1));
    EXPECT_EQ(a->sharedMaterial()->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(b->sharedMaterial()->color(), Color(1, 0, 0, 1));

    // The reference points at the instance the renderer holds. It is not used after the switch
    // back to the shared material below, where the renderer lets that instance go.
    Material& own = a->material();
    EXPECT_TRUE(a->hasMaterialInstance());
    EXPECT_EQ(own.name, "Paint (Instance)");
    EXPECT_EQ(&a->material(), &own);  // made once
    own.SetColor(Color(0, 0, 1, 1));
    EXPECT_EQ(a->sharedMaterial()->color(), Color(0, 0, 1, 1));  // the instance is now what it draws with
    EXPECT_EQ(b->sharedMaterial()->color(), Color(1, 0, 0, 1));
    // The blue went into the copy, so the shared material and its other user stay red.
    EXPECT_EQ(shared->color(), Color(1, 0, 0, 1));

    // Going back to a shared material drops the instance.
    a->SetSharedMaterial(shared);
    EXPECT_FALSE(a->hasMaterialInstance());
    EXPECT_EQ(a->sharedMaterial(), shared);
}

TEST_F(MaterialTest, ClonedRendererMakesItsOwnInstance) {
    GameObject* original = CreatePrimitive(PrimitiveType::Sphere, "Light");
    auto* r = original->GetComponent<MeshRenderer>();
    // Gives the original an instance before it is cloned, so the test covers copying a renderer
    // that already has one.
    r->material().SetEmissionColor(Color(1, 0, 0, 1));
    GameObject* copy = Instantiate(*original);
    auto* rc = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->mesh(), r->mesh());
    EXPECT_EQ(rc->sharedMaterial()->emissionColor(), Color(1, 0, 0, 1));
    // If both renderers held one instance, this blue would also show on the original.
    rc->material().SetEmissionColor(Color(0, 0, 1, 1));
    EXPECT_EQ(r->sharedMaterial()->emissionColor(), Color(1, 0, 0, 1));
}

TEST_F(MaterialTest, RendererColorIsReadableByName) {
    GameObject* g = CreatePrimitive(PrimitiveType::Cube, "Crate");
    auto* r = g->GetComponent<MeshRenderer>();
    const Value obj = Value::FromObject(r);
    ASSERT_TRUE(Registry::Set(obj, "color", ToValue(Color(0.5f, 0.25f, 1, 1))));
    EXPECT_EQ(r->sharedMaterial()->color(), Color(0.5f, 0.25f, 1, 1));
    // Setting the colour by name goes through the renderer's own instance, so other users of the
    // cube's starting material are not recoloured.
    EXPECT_TRUE(r->hasMaterialInstance());
    // No frame has been stepped in this test, so nothing has made the renderer visible.
    EXPECT_EQ(Registry::Get(obj, "isVisible")->AsBool(), false);
    // A mesh reads as its name, "Cube", which differs from the object's name, "Crate".
    EXPECT_EQ(Registry::Get(obj, "mesh")->AsString(), "Cube");
}

}  // namespace
