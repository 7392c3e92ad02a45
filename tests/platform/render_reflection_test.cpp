/*
 * Checks that rendering components and the global fog settings can be reached by name through the
 * registry. Components are looked up as classes with instance fields, the fog settings as static
 * fields that need no object.
 */
#include <gtest/gtest.h>

#include "platform/render/render_settings.h"
#include "platform/runtime/component.h"

namespace {

// Scene files and the console reach the rendering state only through these reflected names.
TEST(RenderReflection, ComponentsDeclareTheFieldsSceneFilesUse) {
  struct Case {
    const char* type;
    std::vector<const char*> fields;
  };
  const Case cases[] = {
      {"Camera", {"fieldOfView", "nearClip", "farClip", "depth"}},
      {"MeshRenderer", {"shape", "color"}},
      {"LineRenderer", {"points", "material", "width"}},
      {"ParticleEmitter", {"emissionRate", "lifetime"}},
      {"Light", {"color", "intensity", "range"}},
  };
  for (const Case& c : cases) {
    // Names the component in any failure inside the loop. A type that is not found ends the whole
    // test at the assertion below, because its fields could not be looked up.
    SCOPED_TRACE(c.type);
    const eng::ClassInfo* type = eng::Registry::instance().find(c.type);
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->create) << "scene files must be able to add it";
    for (const char* field : c.fields) EXPECT_NE(type->findField(field), nullptr) << field;
  }
}

TEST(RenderReflection, FogSettingsAreReadAndWrittenByName) {
  const eng::ClassInfo* settings = eng::Registry::instance().find("RenderSettings");
  ASSERT_NE(settings, nullptr);
  const eng::StaticFieldInfo* end = settings->findStatic("fogEndDistance");
  const eng::StaticFieldInfo* fog = settings->findStatic("fog");
  const eng::StaticFieldInfo* mode = settings->findStatic("fogMode");
  // Stops here if a name is missing, before the pointers are used.
  ASSERT_TRUE(end && fog && mode && settings->findStatic("fogStartDistance") &&
              settings->findStatic("fogColor"));
  // These settings are static and outlive the test, so their values are kept here and put back at
  // the end.
  const float savedEnd = eng::RenderSettings::fogEndDistance;
  const bool savedFog = eng::RenderSettings::fog;
  end->set(eng::Value(42.0f));
  fog->set(eng::Value(true));
  // An enum setting is given by its enumerator's name, as enum fields are.
  mode->set(eng::Value("Linear"));
  // The write by name must reach the C++ variable itself, and the reflected getter must return the
  // same value. 42 is exact as a float, so plain equality will do.
  EXPECT_EQ(eng::RenderSettings::fogEndDistance, 42.0f);
  EXPECT_TRUE(eng::RenderSettings::fog);
  EXPECT_EQ(end->get().as<float>(), 42.0f);
  eng::RenderSettings::fogEndDistance = savedEnd;
  eng::RenderSettings::fog = savedFog;
}

}  // namespace
